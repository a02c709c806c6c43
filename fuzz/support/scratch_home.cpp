#include "support/scratch_home.h"

#include <unistd.h>

#include <fstream>

namespace zentrik::fuzz {

ScratchHome::ScratchHome()
    : path_(std::filesystem::temp_directory_path() / ("zentrik-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
}

ScratchHome::~ScratchHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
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
}

ScratchHome& scratchHome() {
    static ScratchHome home;
    return home;
}

}  // namespace zentrik::fuzz
