#pragma once
// What the window asks of a view of the arena, whichever draws it: show a
// scene, give a picture of what it shows, and let the player steer the
// camera with the mouse (drag to turn round, right-drag or Shift-drag to
// slide, wheel to come nearer).

#include <QImage>
#include <QPoint>
#include <functional>

#include "camera.h"
#include "pass_clock.h"
#include "scene.h"

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace zentq3d {

class ArenaView {
public:
    virtual ~ArenaView() = default;
    virtual QWidget* widget() = 0;
    virtual void showScene(Scene scene) = 0;
    // The picture the player sees now.
    virtual QImage snapshot() = 0;
    // True for the OpenGL view, false for the painter that stands in for it.
    virtual bool accelerated() const = 0;

    Camera& camera() { return camera_; }
    // Times the stages of every frame drawn (see PassClock); the views
    // without stages report nothing.
    void timePasses(bool on) { timingPasses_ = on; }
    QString takePassTimes() { return passClock_.takeReport(); }
    // Hears of every frame drawn.
    void setFrameListener(std::function<void()> listener) { frameListener_ = std::move(listener); }

protected:
    void frameDrawn() {
        if (frameListener_) frameListener_();
    }
    void mousePressed(QMouseEvent* event);
    // True when the camera moved.
    bool mouseMoved(QMouseEvent* event, int viewHeight);
    void wheeled(QWheelEvent* event);

    Camera camera_;
    PassClock passClock_;
    bool timingPasses_ = false;

private:
    QPoint last_;
    std::function<void()> frameListener_;
};

}  // namespace zentq3d
