/*
 * Reduces a name to its last path part, rejecting NULs and dot names; a name counts as plain only
 * when that reduction leaves it unchanged.
 */
#include "util/file_name.h"

namespace zentrik {

std::string plainFileName(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return {};
    const std::size_t cut = name.find_last_of("/\\:");
    const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (last == "." || last == "..") return {};
    return std::string(last);
}

// The empty check is needed because plainFileName("") returns "", which would otherwise match.
bool isPlainFileName(std::string_view name) { return !name.empty() && plainFileName(name) == name; }

}  // namespace zentrik
