#pragma once
// The language reference ("help.rtf") as an editor's hover shows it: the
// rows of its tables and the sections under its headings, found by the text
// of a command, a condition or a system variable. The document is read with
// the engine's rich-text reader, the one the help window uses.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik::lsp {

inline constexpr const char* kLanguageReferenceFile = "help.rtf";

// Whether `phrase` stands in `text` (both lower case) as whole words.
bool namesPhrase(std::string_view text, std::string_view phrase);

class HelpIndex {
public:
    HelpIndex() = default;
    // An index of nothing when the file is missing.
    static HelpIndex fromFile(const std::filesystem::path& helpFile);
    static HelpIndex fromRtf(std::string_view rtf);

    // Markdown: the table rows that name `phrase` (lower case) in their first
    // column and the section whose heading names it; empty when none does.
    std::string describe(std::string_view phrase) const;

    struct Paragraph {
        std::string text;  // UTF-8, cells of a table row apart by tabs
        bool heading = false;
        bool code = false;  // an example program, set in a fixed-pitch font
    };

private:
    std::vector<Paragraph> paragraphs_;
};

}  // namespace zentrik::lsp
