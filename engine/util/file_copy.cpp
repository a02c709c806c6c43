#include "util/file_copy.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "util/file_replace.h"

namespace zentrik {

std::optional<std::string> copyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::is_directory(from, ec)) return "cannot read " + from.string() + ": it is a directory";
    std::ifstream in(from, std::ios::binary);
    if (!in) return "cannot read " + from.string();
    // Read straight into the copy in large blocks: a battle script runs to
    // megabytes. The room is taken from the file's size and grows if it grew.
    const std::uintmax_t size = std::filesystem::file_size(from, ec);
    std::size_t room = (ec ? 0 : static_cast<std::size_t>(size)) + (1 << 16);
    std::unique_ptr<char[]> content(new char[room]);  // left unfilled: the read fills it
    std::size_t got = 0;
    for (;;) {
        in.read(content.get() + got, static_cast<std::streamsize>(room - got));
        got += static_cast<std::size_t>(in.gcount());
        if (!in) break;
        auto larger = std::unique_ptr<char[]>(new char[room * 2]);
        std::memcpy(larger.get(), content.get(), got);
        content = std::move(larger);
        room *= 2;
    }
    if (in.bad()) return "cannot read " + from.string();
    return replaceFile(to, std::string_view(content.get(), got));
}

}  // namespace zentrik
