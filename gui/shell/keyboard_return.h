#pragma once
// When a dialog of the program closes, the keyboard goes back to the window
// it was opened over. A window manager does this on a desktop; without one
// (a bare X display, a kiosk) the keys would otherwise go nowhere, and a
// player without a mouse could not go on after Save As or a message.

#include <QObject>

namespace zentrik::gui {

class KeyboardReturn : public QObject {
    Q_OBJECT
public:
    // Watches every dialog of the application from now on.
    explicit KeyboardReturn(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zentrik::gui
