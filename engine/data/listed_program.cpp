/*
 * Keeps the program names of traded files within two directories. A name is kept as written only
 * when it resolves, from home, inside one of them. Otherwise its plain file name is looked for
 * without regard to case, A.I. directory first.
 */
#include "data/listed_program.h"

#include <system_error>

#include "core/file_name.h"
#include "data/scenario_files.h"
#include "data/znk_config.h"

namespace zentrik {

std::string listedProgram(std::string_view name, const std::filesystem::path& home,
                          const std::filesystem::path& aiDirectory) {
    std::error_code ec;
    const std::filesystem::path written = std::filesystem::absolute(home / std::string(name), ec);
    // When absolute() fails, the name is never kept as written.
    if (!ec && (liesWithin(written, home) || liesWithin(written, aiDirectory))) return std::string(name);
    const std::string plain = plainFileName(name);
    if (!plain.empty())
        for (const std::filesystem::path& directory : {aiDirectory, home}) {
            const std::filesystem::path found = findIgnoringCase(directory / plain);
            if (std::filesystem::is_regular_file(found, ec)) return found.string();
        }
    return (aiDirectory / plain).string();
}

// Reads the config file again on every call.
std::filesystem::path listedProgramDirectory(const std::filesystem::path& home) {
    return readZnkConfig(home / kConfigFile).tanksDirectory(home);
}

}  // namespace zentrik
