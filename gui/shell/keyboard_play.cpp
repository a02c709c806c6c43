/*
 * Makes every window playable from the keyboard through one application-wide event filter and
 * widget properties. KeyboardPlay sees every key press. Enter on an enabled push or picture button
 * clicks it. A plain Escape that reaches a top-level window clicks the first visible, enabled
 * button carrying the escape property. markEscapeButton and markFirstFocus only set those
 * properties, and focusFirst reads the first-focus one. FocusOnShow moves the focus to its widget
 * after each show.
 */
#include "shell/keyboard_play.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace zentrik::gui {

namespace {

constexpr const char* kEscapeProperty = "escapeKey";
constexpr const char* kFirstFocusProperty = "firstFocus";

// Keypad Enter carries the keypad modifier, so that modifier is masked off; any other modifier,
// such as Shift, means the key does not count as Enter.
bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A button pressed by Enter: push buttons and the game's picture buttons, not
// the check boxes and radio buttons Space ticks.
bool pressedByEnter(const QObject* watched) {
    // Check boxes and radio buttons are left out so that Enter never toggles them.
    const auto* button = qobject_cast<const QAbstractButton*>(watched);
    return button != nullptr && button->isEnabled() && qobject_cast<const QCheckBox*>(button) == nullptr &&
           qobject_cast<const QRadioButton*>(button) == nullptr;
}

// If several visible, enabled buttons in a window are marked, the first one in findChildren's
// order is pressed.
QAbstractButton* escapeButtonOf(const QWidget* window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->property(kEscapeProperty).toBool() && button->isVisible() && button->isEnabled()) return button;
    return nullptr;
}

class FocusOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = static_cast<QWidget*>(watched);
            // After the show is through, so that the window is ready for the focus.
            QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
        }
        // The filter only watches; the show event always goes on to the widget.
        return false;
    }
};

}  // namespace

KeyboardPlay::KeyboardPlay(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (isEnter(key) && pressedByEnter(watched)) {
        // Returning true swallows the Enter, so neither the button nor its window handles the same
        // key a second time.
        static_cast<QAbstractButton*>(watched)->animateClick();
        return true;
    }
    // Escape reaches the window itself only when no control on the way used it.
    const auto* window = qobject_cast<const QWidget*>(watched);
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier || window == nullptr || !window->isWindow())
        return false;
    QAbstractButton* button = escapeButtonOf(window);
    if (button == nullptr) return false;
    button->animateClick();
    return true;
}

void markEscapeButton(QAbstractButton* button) { button->setProperty(kEscapeProperty, true); }

void markFirstFocus(QWidget* widget) { widget->setProperty(kFirstFocusProperty, true); }

// A marked control wins; among several marked controls, the first one that is visible and enabled
// takes the focus.
void focusFirst(QWidget* screen) {
    for (QWidget* widget : screen->findChildren<QWidget*>())
        if (widget->property(kFirstFocusProperty).toBool() && widget->isVisible() && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    // With no marked control, focus already inside the screen stays where it is instead of jumping
    // back to the first control.
    if (screen->isAncestorOf(QApplication::focusWidget())) return;
    // Walks the focus chain once around, from the screen back to itself, and takes the first
    // visible, enabled descendant that accepts Tab.
    for (QWidget* w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void onKeys(QWidget* widget, std::initializer_list<QKeySequence> keys, const std::function<void()>& action,
            Qt::ShortcutContext context) {
    for (const QKeySequence& key : keys) {
        // Each key sequence gets its own QShortcut, owned by the widget, so the shortcuts are
        // destroyed with it.
        auto* shortcut = new QShortcut(key, widget);
        shortcut->setContext(context);
        QObject::connect(shortcut, &QShortcut::activated, widget, action);
    }
}

// The filter is parented to the widget, so it is deleted together with the widget.
void focusWhenShown(QWidget* widget) { widget->installEventFilter(new FocusOnShow(widget)); }

}  // namespace zentrik::gui
