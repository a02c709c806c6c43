/*
 * Checks names from outside: plainFileName keeps the part after the last slash, backslash or
 * colon, and liesWithin tells whether a path lands, lexically, strictly inside a directory.
 */
#include "core/file_name.h"

#include <system_error>

namespace zentrik {

std::string plainFileName(std::string_view name) {
    // The system would cut such a name at the NUL, so it yields empty.
    if (name.find('\0') != std::string_view::npos) return {};
    const std::size_t cut = name.find_last_of("/\\:");
    const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (last == "." || last == "..") return {};
    return std::string(last);
}

bool isPlainFileName(std::string_view name) { return !name.empty() && plainFileName(name) == name; }

bool liesWithin(const std::filesystem::path& file, const std::filesystem::path& directory) {
    if (file.native().find(std::filesystem::path::value_type()) != std::filesystem::path::string_type::npos)
        return false;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::absolute(directory, ec);
    if (ec) return false;
    const std::filesystem::path whole = (base / file).lexically_normal();  // an absolute `file` stays itself
    const std::filesystem::path inside = whole.lexically_relative(base.lexically_normal());
    // An empty result, a leading .. or . means the directory itself or outside it; e.g. a/../../x
    // against /d gives ../x.
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace zentrik
