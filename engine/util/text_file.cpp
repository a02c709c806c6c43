/*
 * Reads whole files as bytes and splits text into lines, accepting CR LF, LF or a lone CR and
 * dropping a leading UTF-8 byte-order mark. It also tests for UTF-16 text and hands atomic
 * replacement to replaceFile.
 */
#include "util/text_file.h"

#include "util/file_replace.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace zentrik {

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A directory is refused before opening. The error_code form keeps a missing path from
    // throwing here; that case then fails at the open.
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    return text;
}

bool looksLikeUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    // Without a mark, any NUL byte in the first 64 bytes counts as UTF-16, since ASCII text saved
    // in UTF-16 has a zero byte beside each character.
    return text.substr(0, 64).find('\0') != std::string_view::npos;
}

std::vector<std::string> splitLines(std::string_view text) {
    text = withoutByteOrderMark(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops once start reaches the size, so a final line end adds no empty line. Two line
    // ends in a row, as in a LF LF b, give a, an empty line, and b.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        // CR LF is stepped over as one line end, and a lone CR or LF as one byte.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    // The result of replaceFile is negated, so a result that tests false counts as success.
    return !replaceFile(path, content);
}

}  // namespace zentrik
