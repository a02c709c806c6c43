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
    // Only a dialog that had the keys hands them back; once the dialog is
    // gone, and only if no other window of ours took them meanwhile.
    if (QApplication::activeWindow() != dialog) return false;
    QPointer<QWidget> owner = dialog->parentWidget()->window();
    QTimer::singleShot(0, owner, [owner] {
        const QWidget* active = QApplication::activeWindow();
        if (owner && owner->isVisible() && (active == nullptr || !active->isVisible())) owner->activateWindow();
    });
    return false;
}

}  // namespace zentrik::gui
