#include "script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace zentq3d {

namespace {

// Scripts of the longest battles are a few tens of megabytes; anything far
// beyond is not one.
constexpr qint64 kLargestScript = 512ll * 1024 * 1024;

QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

ScriptFile readScriptFile(const QString& path) {
    ScriptFile out;
    const QString name = QFileInfo(path).fileName();
    // Opened without waiting, so a pipe with no writer cannot hold the viewer up.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = QStringLiteral("Cannot open \"%1\": %2").arg(path, reason());
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.error = QStringLiteral("Cannot read \"%1\": %2").arg(path, reason());
    } else if (!S_ISREG(info.st_mode)) {
        out.error = QStringLiteral("\"%1\" is not a regular file: only battle scripts and recordings can be replayed.")
                        .arg(name);
    } else if (info.st_size > kLargestScript) {
        out.error = QStringLiteral("\"%1\" is far too large to be a battle script.").arg(name);
    } else {
        out.bytes.resize(static_cast<qsizetype>(info.st_size));
        qsizetype got = 0;
        while (got < out.bytes.size()) {
            const ssize_t n = ::read(fd, out.bytes.data() + got, static_cast<std::size_t>(out.bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = QStringLiteral("Cannot read \"%1\": %2").arg(path, reason());
                break;
            }
            if (n == 0) break;  // the file shrank while it was read: what is there is the script
            got += n;
        }
        out.bytes.truncate(got);
        if (!out.error.isEmpty()) out.bytes.clear();
    }
    ::close(fd);
    return out;
}

}  // namespace zentq3d
