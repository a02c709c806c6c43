// bfield.dat is replaced whole by some editors, which ends a watch on the
// file itself: the directory holding it is watched instead, and the file too
// for editors that write it in place.

#include "setup/directory_watch.h"

#include "data/map_list.h"

namespace zentrik::gui {

namespace {
QString qs(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
}  // namespace

DirectoryWatch::DirectoryWatch(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& directory) {
        if (directory == aiDirectory_) emit programsChanged();
        if (directory == home_) emit homeChanged();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        emit homeChanged();
        // A file replaced whole is no longer watched: watch its successor.
        watch(std::filesystem::path(home_.toStdString()), std::filesystem::path(aiDirectory_.toStdString()));
    });
}

void DirectoryWatch::watch(const std::filesystem::path& home, const std::filesystem::path& aiDirectory) {
    home_ = qs(home);
    aiDirectory_ = qs(aiDirectory);
    const QStringList wanted = {home_, aiDirectory_, qs(home / kMapListFile)};
    QStringList stale = watcher_.directories() + watcher_.files();
    for (const QString& path : wanted) stale.removeAll(path);
    if (!stale.isEmpty()) watcher_.removePaths(stale);
    for (const QString& path : wanted)
        if (!watcher_.directories().contains(path) && !watcher_.files().contains(path) &&
            std::filesystem::exists(path.toStdString()))
            watcher_.addPath(path);
}

}  // namespace zentrik::gui
