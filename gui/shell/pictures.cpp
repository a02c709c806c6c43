/*
 * Loads each picture from the program directory on first request and caches it; one that fails to
 * load stays cached empty and is never retried.
 */
#include "shell/pictures.h"

namespace zentrik::gui {

QImage Pictures::image(const QString& name) const {
    auto it = images_.find(name);
    if (it == images_.end()) {
        const QString path = QString::fromStdString((home_ / name.toStdString()).string());
        it = images_.insert(name, QImage(path));
    }
    return *it;
}

QPixmap Pictures::pixmap(const QString& name) const { return QPixmap::fromImage(image(name)); }

}  // namespace zentrik::gui
