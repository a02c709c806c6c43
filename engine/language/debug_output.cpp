#include "language/debug_output.h"

#include "core/text_util.h"

namespace zentrik {

std::string maskPassword(const std::string& text) {
    std::size_t at = toLower(text).find("password");
    if (at == std::string::npos) return text;
    std::size_t end = at + 8;
    if (end >= text.size()) return text;
    return text.substr(0, end) + " ********";
}

}  // namespace zentrik
