/*
 * Draws a rounded ring around the control that has the keyboard focus in any window that is not a
 * pop-up. FocusRing listens to the application's focusChanged signal. follow() then picks the
 * target, finds or creates that window's RingPicture child by its object name, and starts a timer.
 * On each tick, place() keeps the ring's geometry fitted to the target while the focus stays. The
 * ring is a mouse-transparent child widget raised above its siblings, so it lies over whatever the
 * control draws itself.
 */
#include "shell/focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "shell/interface_look.h"
#include "shell/theme.h"

namespace zentrik::gui {

namespace {

// Room between a control and its ring.
constexpr int kGap = 2;
// Layouts and scrolling move controls without telling anyone but their
// parents: the ring looks again this often.
constexpr int kFollowMilliseconds = 150;

// A window child that only strokes an outline; it never takes the focus, and clicks fall through
// it to the controls beneath.
class RingPicture : public QWidget {
public:
    explicit RingPicture(QWidget* window) : QWidget(window) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName("Keyboard focus");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // High contrast thickens the stroke by one pixel. Half the width is inset on every side so
        // the whole stroke stays inside the widget: a width of 3 insets the rectangle by 1.5.
        const int width = theme::kFocusRingWidth + (theme::interfaceLook().highContrast ? 1 : 0);
        p.setPen(QPen(theme::focusRingColour(), width));
        p.setBrush(Qt::NoBrush);
        const qreal half = width / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 5, 5);
    }
};

}  // namespace

FocusRing::FocusRing(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    keepUp_.setInterval(kFollowMilliseconds);
    connect(&keepUp_, &QTimer::timeout, this, &FocusRing::place);
}

void FocusRing::follow(QWidget* focused) {
    // The previous ring is hidden first, so a ring left in another window does not linger once the
    // focus leaves it.
    if (ring_) ring_->hide();
    // Menus and pop-up lists mark their own choice.
    const bool ringed = focused != nullptr && !focused->isWindow() && focused->window()->windowType() != Qt::Popup;
    target_ = ringed ? focused : nullptr;
    if (!target_) {
        keepUp_.stop();
        return;
    }
    QWidget* window = target_->window();
    // An existing ring is found again by its object name, so repeated focus changes inside one
    // window never add a second ring.
    ring_ = window->findChild<QWidget*>("focusRing", Qt::FindDirectChildrenOnly);
    if (!ring_) ring_ = new RingPicture(window);
    keepUp_.start();
    place();
}

void FocusRing::place() {
    if (!ring_) return;
    if (!target_ || !target_->isVisible() || !target_->hasFocus()) {
        ring_->hide();
        return;
    }
    // The ring stands kGap pixels outside the control, plus its own stroke width, so the stroke
    // never covers the control's edge.
    const int margin = kGap + theme::kFocusRingWidth;
    // The control may be nested deep in layouts while the ring is a direct child of the window, so
    // the control's origin is mapped into the window's coordinates.
    const QRect area(target_->mapTo(ring_->parentWidget(), QPoint(0, 0)), target_->size());
    const QRect ring = area.adjusted(-margin, -margin, margin, margin);
    // Geometry and visibility are touched only when they differ, so the periodic timer causes no
    // repaint while nothing moves; raise() keeps the ring above widgets created after it.
    if (ring_->geometry() != ring) ring_->setGeometry(ring);
    if (ring_->isHidden()) ring_->show();
    ring_->raise();
}

}  // namespace zentrik::gui
