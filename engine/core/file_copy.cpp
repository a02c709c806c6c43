#include "core/file_copy.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/file_replace.h"

namespace zentrik {

std::optional<std::string> copyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::is_directory(from, ec)) return "cannot read " + from.string() + ": it is a directory";
    std::ifstream in(from, std::ios::binary);
    if (!in) return "cannot read " + from.string();
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read " + from.string();
    return replaceFile(to, content);
}

}  // namespace zentrik
