/*
 * Turns the RTF language reference into a flat list of paragraphs, each marked as heading, code or
 * plain text, and answers hover lookups from that list. ParagraphSink receives the RTF reader's
 * text runs and closes a paragraph at each paragraph end or document end. describe() then matches
 * a lower-case phrase against table rows and headings by whole words and returns Markdown.
 */
#include "help_index.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "util/cp1252.h"
#include "util/rtf_reader.h"
#include "util/text_file.h"
#include "util/text_util.h"

namespace zentrik::lsp {

namespace {

// Headings are bold throughout and set at least this large (half points).
constexpr int kHeadingHalfPoints = 22;
// Paragraphs of a section shown under its heading.
constexpr std::size_t kSectionParagraphs = 4;

class ParagraphSink : public RtfSink {
public:
    explicit ParagraphSink(std::vector<HelpIndex::Paragraph>& out) : out_(out) {}

    void text(std::u16string_view run, const RtfCharacters& characters) override {
        // Unicode line separators become spaces, so a paragraph stays on one line.
        for (const char16_t c : run) appendUtf8(text_, c == 0x2028 ? U' ' : c);
        // Runs made only of spaces or tabs do not decide boldness or fixed pitch.
        const bool blank = std::all_of(run.begin(), run.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
        allBold_ = allBold_ && (characters.bold || blank);
        allFixed_ = allFixed_ && (characters.fixedPitch || blank);
        large_ = large_ || characters.halfPoints >= kHeadingHalfPoints;
    }
    void paragraphEnd(const RtfParagraph&) override { end(); }
    void documentEnd(const RtfParagraph&) override { end(); }

private:
    void end() {
        // Paragraphs that are only blanks are dropped. A heading is all bold, has some run of at
        // least 11 points and contains no tab, so table rows never count as headings.
        if (!trimBlanks(text_).empty())
            out_.push_back({text_, allBold_ && large_ && text_.find('\t') == std::string::npos, allFixed_});
        text_.clear();
        allBold_ = true;
        allFixed_ = true;
        large_ = false;
    }

    std::vector<HelpIndex::Paragraph>& out_;
    std::string text_;
    bool allBold_ = true;
    bool allFixed_ = true;
    bool large_ = false;
};

std::string rowAsMarkdown(const std::string& row) {
    std::string out;
    std::size_t cell = 0;
    // Cells are split on tabs, and the loop runs while start ≤ size so the last cell is read too;
    // "move\tx\t-\tunit" becomes "`move` · x · unit", with empty and "-" cells dropped.
    for (std::size_t start = 0; start <= row.size(); ++cell) {
        const std::size_t end = std::min(row.find('\t', start), row.size());
        const std::string text = trimBlanks(std::string_view(row).substr(start, end - start));
        if (cell == 0)
            out += "`" + text + "`";
        else if (!text.empty() && text != "-")
            out += " · " + text;
        start = end + 1;
    }
    return out;
}

}  // namespace

bool namesPhrase(std::string_view text, std::string_view phrase) {
    // '#', '_' and '~' count as word characters, so "unit" is not named in "unit~x" or "#unit".
    const auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == '_' || c == '~';
    };
    if (phrase.empty()) return false;
    // The search resumes one past each hit, so a later whole-word occurrence is still found after
    // an embedded one.
    for (std::size_t at = text.find(phrase); at != std::string_view::npos; at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]))) return true;
    }
    return false;
}

HelpIndex HelpIndex::fromFile(const std::filesystem::path& helpFile) {
    const std::optional<std::string> bytes = readTextFile(helpFile);
    return bytes ? fromRtf(*bytes) : HelpIndex{};
}

HelpIndex HelpIndex::fromRtf(std::string_view rtf) {
    HelpIndex index;
    // Input that is not RTF gives an empty index.
    if (!isRtf(rtf)) return index;
    ParagraphSink sink(index.paragraphs_);
    readRtf(rtf, sink);
    return index;
}

std::string HelpIndex::describe(std::string_view phrase) const {
    if (phrase.empty()) return {};
    std::string rows, section;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        const Paragraph& p = paragraphs_[i];
        const std::string lower = toLower(p.text);
        // Rows are matched on their first cell only.
        if (!p.heading && lower.find('\t') != std::string::npos &&
            namesPhrase(std::string_view(lower).substr(0, lower.find('\t')), phrase))
            rows += rowAsMarkdown(p.text) + "\n\n";
        // Only the first matching heading is used; it brings up to four following paragraphs,
        // stops at the next heading, and fences code paragraphs as quellish.
        if (p.heading && section.empty() && namesPhrase(lower, phrase)) {
            section = "**" + p.text + "**\n\n";
            for (std::size_t k = i + 1; k < paragraphs_.size() && k <= i + kSectionParagraphs; ++k) {
                const Paragraph& next = paragraphs_[k];
                if (next.heading) break;
                section += next.code ? "```quellish\n" + next.text + "\n```\n\n" : next.text + "\n\n";
            }
        }
    }
    // Rows come before the section, and trailing newlines are trimmed.
    std::string text = rows + section;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace zentrik::lsp
