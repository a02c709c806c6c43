#include "data/syntax_templates.h"

#include <optional>

#include "util/text_file.h"

namespace zentrik {

namespace {

// Tab, line feed, vertical tab, form feed, carriage return, blank and the
// code page's no-break space.
bool isWhiteSpace(char c) { return (c >= '\t' && c <= '\r') || c == ' ' || c == '\xA0'; }

std::string trimmed(const std::string& line) {
    std::size_t first = 0, last = line.size();
    while (first < last && isWhiteSpace(line[first])) ++first;
    while (last > first && isWhiteSpace(line[last - 1])) --last;
    return line.substr(first, last - first);
}

}  // namespace

std::vector<std::string> readSyntaxTemplates(const std::filesystem::path& syntaxFile) {
    std::vector<std::string> templates;
    const std::optional<std::string> text = readTextFile(syntaxFile);
    if (!text) return templates;
    for (const std::string& line : splitLines(*text)) templates.push_back(trimmed(line));
    return templates;
}

}  // namespace zentrik
