#pragma once
// A program as the editor holds it: UTF-8 text, addressed by the protocol's
// positions (a 0-based line and a column in UTF-16 code units). Changes come
// whole or as a range replaced; positions past a line's end or past the
// last line stand for the end of that line or of the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik::lsp {

struct Position {
    std::size_t line = 0;
    std::size_t character = 0;  // UTF-16 code units
};

class TextDocument {
public:
    TextDocument() = default;
    explicit TextDocument(std::string text);

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lineStarts_.size(); }
    // Line `n` without its line end.
    std::string_view line(std::size_t n) const;

    std::size_t offsetOf(Position p) const;
    Position positionOf(std::size_t offset) const;
    // The line `offset` is on.
    std::size_t lineOf(std::size_t offset) const;

    void replace(Position from, Position to, std::string_view with);
    void replaceAll(std::string text);

private:
    void indexLines();

    std::string text_;
    std::vector<std::size_t> lineStarts_{0};
};

// UTF-16 code units of UTF-8 text.
std::size_t utf16Length(std::string_view utf8);

}  // namespace zentrik::lsp
