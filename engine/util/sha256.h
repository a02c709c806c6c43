#pragma once
// SHA-256 of a byte string, as lower-case hex: how the ladder tells one
// version of a program file, a map or the parameter file from another, and
// checks that a replayed battle script is the one first written; the battle
// card names each program by it, so a replay knows it plays the same programs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik {

// A sum taken piece by piece, so a large file is never held whole.
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    std::string hex() const;  // of everything added so far

private:
    std::array<uint32_t, 8> state_;
    std::string pending_;  // less than one 64-byte block
    uint64_t length_ = 0;
};

std::string sha256Hex(std::string_view bytes);
// The sum of a regular file's bytes, read in blocks; nothing when it is not
// a regular file or cannot be read.
std::optional<std::string> fileSha256Hex(const std::filesystem::path& path);

}  // namespace zentrik
