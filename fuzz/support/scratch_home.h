#pragma once
// A program directory of its own for a fuzz target: most readers of the
// game's files take a path, so a target writes its input into this folder
// and hands the reader that path. The folder lives in a folder of its own in
// the temporary directory, is emptied between inputs and removed when the
// process ends. No file may make the game write beside the program
// directory: emptying it stops the run when anything appeared there.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrik::fuzz {

class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `content` as `name` in the folder and gives its full path.
    std::filesystem::path write(const std::string& name, std::string_view content) const;
    // Removes everything in the folder, so that one input never sees the files
    // of another; aborts when the input made the game write beside it.
    void clear() const;

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

// The one scratch folder of this process, made on first use.
ScratchHome& scratchHome();

// The fuzz input as the bytes of a file.
inline std::string_view bytesOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zentrik::fuzz
