/*
 * Keeps the text as one UTF-8 string together with the byte offset where each line starts, and
 * rebuilds that index in full after every change. Conversions between byte offsets and protocol
 * positions walk a single line, counting UTF-16 units from the lead byte of each character. "\n",
 * "\r" and "\r\n" each count as one line break.
 */
#include "text_document.h"

#include <algorithm>

namespace zentrik::lsp {

namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A four-byte sequence is two UTF-16 code units, every other character one.
std::size_t unitsOf(char lead) { return (static_cast<unsigned char>(lead) & 0xF8) == 0xF0 ? 2 : 1; }

}  // namespace

// Counts each lead byte once, or twice for a four-byte lead, and skips continuation bytes: "a€😀"
// gives 1 + 1 + 2 = 4 units.
std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8)
        if (!isContinuation(c)) units += unitsOf(c);
    return units;
}

TextDocument::TextDocument(std::string text) : text_(std::move(text)) { indexLines(); }

void TextDocument::indexLines() {
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A "\r\n" pair is stepped over as one break, so the next line starts after the "\n":
        // "a\r\nb" gives starts 0 and 3.
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        if (text_[i] == '\r' || text_[i] == '\n') lineStarts_.push_back(i + 1);
    }
}

std::string_view TextDocument::line(std::size_t n) const {
    if (n >= lineStarts_.size()) return {};
    const std::size_t start = lineStarts_[n];
    std::size_t end = n + 1 < lineStarts_.size() ? lineStarts_[n + 1] : text_.size();
    while (end > start && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) --end;
    return std::string_view(text_).substr(start, end - start);
}

std::size_t TextDocument::offsetOf(Position p) const {
    if (p.line >= lineStarts_.size()) return text_.size();
    const std::string_view text = line(p.line);
    std::size_t units = 0, i = 0;
    // Moves forward by whole characters until the wanted unit count is reached. A column inside a
    // surrogate pair lands after the whole character, and a column past the end stops before the
    // line break.
    while (i < text.size() && units < p.character) {
        units += unitsOf(text[i]);
        ++i;
        while (i < text.size() && isContinuation(text[i])) ++i;
    }
    return lineStarts_[p.line] + i;
}

std::size_t TextDocument::lineOf(std::size_t offset) const {
    // `upper_bound` finds the first line starting after the offset, so the line before it holds
    // the offset; an offset exactly at a line start belongs to that line.
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), std::min(offset, text_.size()));
    return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

Position TextDocument::positionOf(std::size_t offset) const {
    const std::size_t n = lineOf(offset);
    const std::size_t start = lineStarts_[n];
    // An offset that falls inside a line break is placed at the end of its line.
    const std::size_t end = std::min(std::min(offset, text_.size()) - start, line(n).size());
    return {n, utf16Length(std::string_view(text_).substr(start, end))};
}

void TextDocument::replace(Position from, Position to, std::string_view with) {
    std::size_t first = offsetOf(from), last = offsetOf(to);
    // A range given end-first is replaced the same way as one given start-first.
    if (last < first) std::swap(first, last);
    text_.replace(first, last - first, with);
    indexLines();
}

void TextDocument::replaceAll(std::string text) {
    text_ = std::move(text);
    indexLines();
}

}  // namespace zentrik::lsp
