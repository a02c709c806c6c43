#include "core/file_replace.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

namespace zentrik {

std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view content) {
    // The system would cut such a name short at the NUL and write over whatever file the rest of it names.
    if (path.native().find(std::filesystem::path::value_type()) != std::filesystem::path::string_type::npos)
        return "cannot write a file whose name holds a NUL character";
    // A name of its own per write (time and thread), so two saves never share a temporary file.
    std::filesystem::path temp = path;
    temp += "." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "." +
            std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + temp.string();
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return "cannot write " + temp.string();
        }
    }
    // The new file keeps the old one's permissions, so a private program stays private.
    const std::filesystem::file_status old = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_regular_file(old)) std::filesystem::permissions(temp, old.permissions(), ec);
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        const std::string reason = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return reason;
    }
    return std::nullopt;
}

}  // namespace zentrik
