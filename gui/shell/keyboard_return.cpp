#include "shell/keyboard_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace zentrik::gui {

KeyboardReturn::KeyboardReturn(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Hide) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow() || dialog->parentWidget() == nullptr) return false;
    // A dialog closes by the player's own answer, so the player is in the
    // game: once it is gone, its window takes the keys unless another window
    // of ours already has them.
    QPointer<QWidget> owner = dialog->parentWidget()->window();
    QTimer::singleShot(0, owner, [owner] {
        const QWidget* active = QApplication::activeWindow();
        if (owner && owner->isVisible() && (active == nullptr || !active->isVisible())) owner->activateWindow();
    });
    return false;
}

}  // namespace zentrik::gui
