/*
 * Turns mouse input into camera moves: a press records the pointer, each later move pans or orbits
 * by the distance since the last recorded position, and the wheel zooms.
 */
#include "arena_view.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace zentq3d {

void ArenaView::mousePressed(QMouseEvent* event) { last_ = event->position().toPoint(); }

bool ArenaView::mouseMoved(QMouseEvent* event, int viewHeight) {
    const QPoint now = event->position().toPoint();
    const QPointF delta = now - last_;
    last_ = now;
    const Qt::MouseButtons buttons = event->buttons();
    // A right or middle drag always pans; a left drag pans in the top-down view or with Shift
    // held, and otherwise orbits.
    const bool slide = (buttons & (Qt::RightButton | Qt::MiddleButton)) ||
                       ((buttons & Qt::LeftButton) && (camera_.topDown() || event->modifiers() & Qt::ShiftModifier));
    if (slide) {
        camera_.pan(delta, static_cast<float>(viewHeight));
        return true;
    }
    if (buttons & Qt::LeftButton) {
        camera_.orbit(delta);
        return true;
    }
    return false;
}

// One standard wheel notch of 120 units becomes a zoom step of 1.
void ArenaView::wheeled(QWheelEvent* event) { camera_.zoom(static_cast<float>(event->angleDelta().y()) / 120.0f); }

}  // namespace zentq3d
