#include "program_directory.h"

#include <system_error>

namespace zentrik::cli {

std::filesystem::path programDirectory(const std::optional<std::string>& home) {
    if (home) return std::filesystem::absolute(*home);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

}  // namespace zentrik::cli
