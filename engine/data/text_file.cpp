/*
 * Reads whole files as bytes, splits them into lines and writes files by replacement.
 */
#include "data/text_file.h"

#include "core/file_replace.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace zentrik {

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A directory is reported as unreadable, not as empty text.
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives no lines, and a final line feed adds none: "a\n\nb" gives "a", "", "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Removes one CR only, so CR LF and LF both end a line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    return !replaceFile(path, content);
}

}  // namespace zentrik
