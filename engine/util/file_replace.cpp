#include "util/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace zentrik {

namespace {

// Temporary names stay short whatever the target is called, so a name of
// the longest length the system takes is still writable: a fixed prefix, the
// process and a counter that moves on past names already taken.
constexpr int kNameAttempts = 1000;

}  // namespace

std::filesystem::path temporaryReplacementName(const std::filesystem::path& directory, int attempt) {
    return directory / (".znk" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
}

FileReplacement::FileReplacement(std::filesystem::path path) : path_(std::move(path)) {
    // The system would cut such a name short at the NUL and write over whatever file the rest of it names.
    if (path_.native().find(std::filesystem::path::value_type()) != std::filesystem::path::string_type::npos) {
        failure_ = "cannot write a file whose name holds a NUL character";
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path_, ec))) {
        fail("cannot write", EISDIR);
        return;
    }
    directory_ = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
    // A nameless file first: whatever ends the process, nothing half-written is left behind.
    fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail("cannot write", errno);
        return;
    }
    // A file system without nameless files: a named one, removed again on failure.
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        const std::filesystem::path name = temporaryReplacementName(directory_, attempt);
        fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) tempName_ = name;
        else if (errno != EEXIST) break;
    }
    if (fd_ < 0) fail("cannot write", errno);
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::fail(const std::string& what, int error) {
    if (!failure_) failure_ = what + " " + path_.string() + ": " + std::strerror(error);
    discard();
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) ::unlink(tempName_.c_str());
    tempName_.clear();
}

bool FileReplacement::write(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            fail("cannot write", written < 0 ? errno : ENOSPC);
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !failure_;
}

bool FileReplacement::nameContent() {
    if (!tempName_.empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path name = temporaryReplacementName(directory_, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    fail("cannot write", errno);
    return false;
}

std::optional<std::string> FileReplacement::commit() {
    if (failure_) return failure_;
    // The new file keeps the old one's permissions, so a private program stays private.
    struct stat old {};
    if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
    if (!nameContent()) return failure_;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail("cannot write", errno);
        return failure_;
    }
    if (::rename(tempName_.c_str(), path_.c_str()) != 0) {
        fail("cannot replace", errno);
        return failure_;
    }
    tempName_.clear();
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view content) {
    FileReplacement replacement(path);
    replacement.write(content);
    return replacement.commit();
}

}  // namespace zentrik
