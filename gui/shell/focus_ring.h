#pragma once
// A ring around whichever control has the keyboard focus, in every window of
// the program: buttons, sliders, lists, the map preview, the arena, the
// debugger's gutter alike, whatever they draw themselves. A player without a
// mouse always sees where the next key goes.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentrik::gui {

class FocusRing : public QObject {
    Q_OBJECT
public:
    // Follows the application's focus from now on.
    explicit FocusRing(QObject* parent = nullptr);

    // The control the ring surrounds, or null while there is none.
    QWidget* target() const { return target_; }
    // The ring as drawn in the target's window, or null.
    QWidget* ring() const { return ring_; }

private:
    void follow(QWidget* focused);
    void place();

    QPointer<QWidget> target_;
    // Each window draws its own ring, which goes with the window.
    QPointer<QWidget> ring_;
    QTimer keepUp_;
};

}  // namespace zentrik::gui
