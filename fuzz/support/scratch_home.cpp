/*
 * Keeps one scratch program directory per process under the temporary directory, named after the
 * process id so that parallel fuzz processes do not share it. Targets write inputs into it and
 * clear it between inputs; the static instance removes it at exit.
 */
#include "support/scratch_home.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zentrik::fuzz {

ScratchHome::ScratchHome()
    : root_(std::filesystem::temp_directory_path() / ("zentrik-fuzz-" + std::to_string(::getpid()))),
      path_(root_ / "home") {
    std::filesystem::create_directories(path_);
}

ScratchHome::~ScratchHome() {
    std::error_code ec;
    // Errors go to ec, so a failed removal does not throw from the destructor.
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path ScratchHome::write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

void ScratchHome::clear() const {
    std::error_code ec;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path_, ec))
        std::filesystem::remove_all(entry.path(), ec);
    // root_ should hold only the home folder; any other entry was written beside the program
    // directory.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(root_, ec))
        if (entry.path() != path_) {
            std::fprintf(stderr, "written outside the program directory: %s\n", entry.path().c_str());
            std::abort();
        }
}

ScratchHome& scratchHome() {
    static ScratchHome home;
    return home;
}

}  // namespace zentrik::fuzz
