#pragma once
// The player's eye on the arena: orbiting a point at some height and
// distance, or straight down on a flat map with north up. Dragging turns or
// slides it, the wheel brings it nearer; it can follow a moving point.

#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>

namespace zentq3d {

class Camera {
public:
    Camera() { reset(); }

    // The overview: the whole arena filling the view, whatever its shape.
    void reset();
    void setTopDown(bool on) { topDown_ = on; }
    bool topDown() const { return topDown_; }
    // A followed unit is seen from near; letting it go returns to the overview.
    void setFollowing(bool on);
    bool following() const { return following_; }

    // Looks at `focus` while following; eases towards it so the view does not jerk.
    void track(const QVector3D& focus, float ease);

    // Mouse gestures, in pixels of the view.
    void orbit(QPointF delta);
    void pan(QPointF delta, float viewHeight);
    void zoom(float steps);

    QMatrix4x4 view() const;
    QMatrix4x4 projection(float aspect) const;
    QMatrix4x4 viewProjection(float aspect) const { return projection(aspect) * view(); }
    QVector3D eye() const;
    // The shape of the view, width over height: the arena is framed to fit it.
    void setAspect(float aspect) { aspect_ = aspect; }
    float distance() const;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    QVector3D& target() { return topDown_ ? mapTarget_ : target_; }

    QVector3D target_;     // of the orbiting eye
    QVector3D mapTarget_;  // the middle of the flat map
    float mapZoom_ = 1;    // 1 shows the whole arena
    float yaw_ = 0;       // degrees the eye stands clockwise round from south of the target
    float pitch_ = 0;     // degrees above the floor
    float zoom_ = 1;      // 1 frames the arena
    float aspect_ = 1.4f;
    bool topDown_ = false;
    bool following_ = false;
};

}  // namespace zentq3d
