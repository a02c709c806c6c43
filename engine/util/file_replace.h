#pragma once
// Writing a file the player keeps (a program, a map, the settings, a battle
// script, a recording) without ever leaving it half-written: the new content
// grows in a file of its own in the same directory, nameless while it is
// written, and only a complete one is renamed over the old file. A battle
// killed while it writes, a full disk or a second battle writing the same path
// leave one whole file, old or new; a symbolic link in the target's place is
// replaced, never written through.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik {

class FileReplacement {
public:
    // Starts the new content of `path`; failure() says why when it cannot.
    explicit FileReplacement(std::filesystem::path path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Without commit() the new content is dropped and the old file stays.
    ~FileReplacement();

    // Appends bytes; false once anything failed (the rest is then not written).
    bool write(std::string_view bytes);
    // Puts the new content in place of the old file; returns why when it could
    // not, and the old file is then whole.
    std::optional<std::string> commit();
    const std::optional<std::string>& failure() const { return failure_; }

private:
    void fail(const std::string& what, int error);
    void discard();
    // Gives the content a short name of its own beside the target; false when it cannot.
    bool nameContent();

    std::filesystem::path path_;
    std::filesystem::path directory_;
    std::filesystem::path tempName_;  // empty while the content has no name
    int fd_ = -1;
    std::optional<std::string> failure_;
};

// Where a file system cannot keep a file nameless while it is written, the
// new content has a short name of its own beside the target: the `attempt`-th
// name this process tries in `directory` (a fixed prefix, the process, a counter).
std::filesystem::path temporaryReplacementName(const std::filesystem::path& directory, int attempt);

// Replaces the file's content; returns the reason when it could not, and the old file is then whole.
std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace zentrik
