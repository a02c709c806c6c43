#pragma once
// The game's own pictures, found in the program directory and loaded once.
// A missing picture gives an empty pixmap: the widget then draws without it.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <filesystem>

namespace zentrik::gui {

class Pictures {
public:
    explicit Pictures(std::filesystem::path home) : home_(std::move(home)) {}

    // `name` relative to the program directory, e.g. "pictures/title.png".
    QPixmap pixmap(const QString& name) const;
    QImage image(const QString& name) const;
    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
    mutable QHash<QString, QImage> images_;
};

}  // namespace zentrik::gui
