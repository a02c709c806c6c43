#pragma once
// The keys every window of the game answers alike, so that it plays without a
// mouse: Enter presses the focused button as Space does, and Escape, when
// nothing in the window has used it, presses the window's Back or Cancel
// button (the one marked with markEscapeButton that is showing).

#include <QKeySequence>
#include <QObject>
#include <Qt>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace zentrik::gui {

class KeyboardPlay : public QObject {
    Q_OBJECT
public:
    // Answers the keys of every window of the application from now on.
    explicit KeyboardPlay(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Escape in the button's window presses it while it shows and is enabled.
void markEscapeButton(QAbstractButton* button);
// Any of `keys` pressed while `widget` (or, with Qt::WidgetWithChildrenShortcut,
// anything in it) has the focus runs `action`.
void onKeys(QWidget* widget, std::initializer_list<QKeySequence> keys, const std::function<void()>& action,
            Qt::ShortcutContext context = Qt::WidgetShortcut);
// The control a screen's keys start from when the screen is shown.
void markFirstFocus(QWidget* widget);
// Gives the focus to the marked control of `screen` that shows, or else to
// the screen's first control.
void focusFirst(QWidget* screen);
// The widget takes the focus whenever it is shown (a button that appears when
// it is the one thing left to do).
void focusWhenShown(QWidget* widget);

}  // namespace zentrik::gui
