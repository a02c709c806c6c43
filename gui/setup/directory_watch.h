#pragma once
// Keeps the setup screen's lists in step with the program directory while the
// game runs: a program file put into (or taken from) the A.I. directory, or a
// map added to bfield.dat, shows at once instead of after leaving the screen
// or a restart.

#include <QFileSystemWatcher>
#include <QObject>
#include <filesystem>

namespace zentrik::gui {

class DirectoryWatch : public QObject {
    Q_OBJECT
public:
    explicit DirectoryWatch(QObject* parent = nullptr);

    // The directories to watch: the program directory (where bfield.dat lives)
    // and the A.I. directory (often the same one).
    void watch(const std::filesystem::path& home, const std::filesystem::path& aiDirectory);

signals:
    // Something in the A.I. directory came or went.
    void programsChanged();
    // A file of the program directory changed: bfield.dat may have new lines.
    void homeChanged();

private:
    QFileSystemWatcher watcher_;
    QString home_, aiDirectory_;
};

}  // namespace zentrik::gui
