#pragma once
// Reads rich text (the help documents) into runs of text with their
// formatting: groups, bold, italic, underline, colour and font tables, sizes,
// paragraphs, tabs and tab stops, alignment and indents, \'hh in the western
// code page, \uN and skipped destinations. Anything else is passed over; no
// input, however broken, makes it fail. What the runs become (a document in
// a window, plain text for an editor's hover) is the sink's business.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik {

struct RtfCharacters {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 24;
    std::optional<std::u16string> fontFamily;  // from the font table, when it names the font
    bool fixedPitch = false;
    std::optional<std::array<int, 3>> colour;  // red, green, blue; none for the automatic colour
};

enum class RtfAlignment { Left, Right, Centre, Justify };
enum class RtfTabType { Left, Right, Centre };

struct RtfTab {
    int position;  // twips from the left margin
    RtfTabType type;
};

struct RtfParagraph {
    RtfAlignment alignment = RtfAlignment::Left;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    std::vector<RtfTab> tabs;
    RtfTabType nextTab = RtfTabType::Left;
};

class RtfSink {
public:
    virtual ~RtfSink() = default;
    // A run of text in one formatting.
    virtual void text(std::u16string_view run, const RtfCharacters& characters) = 0;
    // The paragraph that the text since the last one made ends; a new one begins.
    virtual void paragraphEnd(const RtfParagraph& paragraph) = 0;
    // The document ends in the middle of `paragraph`, its last.
    virtual void documentEnd(const RtfParagraph& paragraph) = 0;
};

// Whether the bytes are rich text at all (they open with "{\rtf").
bool isRtf(std::string_view bytes);
void readRtf(std::string_view bytes, RtfSink& sink);

}  // namespace zentrik
