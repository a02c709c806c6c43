/*
 * Copies one file over another by reading it whole into memory and handing the content to
 * replaceFile, so the target is replaced whole or left as it was; each failure comes back as a
 * reason text.
 */
#include "core/file_copy.h"

#include <fstream>
#include <system_error>

#include "core/file_replace.h"

namespace zentrik {

std::optional<std::string> copyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::is_directory(from, ec)) return "cannot read " + from.string() + ": it is a directory";
    std::ifstream in(from, std::ios::binary);
    if (!in) return "cannot read " + from.string();
    // Read straight into the copy in large blocks: a battle script runs to megabytes.
    constexpr std::size_t kBlock = 1 << 16;
    std::string content;
    const std::uintmax_t size = std::filesystem::file_size(from, ec);
    // The size only reserves room; when it cannot be read, the loop still grows the string block
    // by block.
    if (!ec) content.reserve(static_cast<std::size_t>(size) + kBlock);
    std::size_t got = 0;
    do {
        content.resize(got + kBlock);
        in.read(content.data() + got, kBlock);
        got += static_cast<std::size_t>(in.gcount());
    } while (in);
    content.resize(got);
    // A short last read sets only eof and fail; bad marks a real read error.
    if (in.bad()) return "cannot read " + from.string();
    return replaceFile(to, content);
}

}  // namespace zentrik
