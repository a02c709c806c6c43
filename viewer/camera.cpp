#include "camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentq3d {

namespace {

constexpr float kFieldOfView = 40.0f;
// Half the arena's width and height, with a margin, for the flat map.
constexpr float kHalfWidth = 23.3f;
constexpr float kHalfHeight = 16.8f;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

constexpr float kFollowDistance = 18.0f;
// The share of the view the arena may fill at most, leaving a thin margin.
constexpr float kFill = 0.96f;
const QVector3D kArenaMiddle(22.5f, 0, 16.0f);

QVector3D eyeAt(const QVector3D& target, float distance, float yaw, float pitch) {
    const float y = radians(yaw), p = radians(pitch);
    return target + distance * QVector3D(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
}

// True when the whole arena, walls included, is inside the view.
bool arenaInside(const QMatrix4x4& viewProjection) {
    for (float x : {0.0f, 45.0f})
        for (float z : {0.0f, 32.0f})
            for (float y : {0.0f, 0.6f}) {
                const QVector4D clip = viewProjection.map(QVector4D(x, y, z, 1));
                if (clip.w() <= 0 || std::fabs(clip.x() / clip.w()) > kFill || std::fabs(clip.y() / clip.w()) > kFill)
                    return false;
            }
    return true;
}

// How far the eye stands back from the arena's middle, at this slope and
// bearing, to have the whole arena in a view of this shape and no more.
float fitDistance(float aspect, float yaw, float pitch) {
    QMatrix4x4 projection;
    projection.perspective(kFieldOfView, aspect, 0.3f, 400.0f);
    float near = 5, far = 300;
    for (int i = 0; i < 32; ++i) {
        const float d = (near + far) / 2;
        QMatrix4x4 view;
        view.lookAt(eyeAt(kArenaMiddle, d, yaw, pitch), kArenaMiddle, QVector3D(0, 1, 0));
        (arenaInside(projection * view) ? far : near) = d;
    }
    return far;
}

}  // namespace

void Camera::reset() {
    target_ = kArenaMiddle;
    mapTarget_ = kArenaMiddle;
    mapZoom_ = 1;
    yaw_ = 0;
    pitch_ = 60;
    zoom_ = 1;
}

float Camera::distance() const { return fitDistance(aspect_, yaw_, pitch_) / zoom_; }

void Camera::setFollowing(bool on) {
    if (on && !following_) {
        zoom_ = std::max(zoom_, fitDistance(aspect_, yaw_, pitch_) / kFollowDistance);
        mapZoom_ = std::max(mapZoom_, 2.2f);
    }
    // Letting the unit go is going back to the whole arena.
    if (!on && following_) reset();
    following_ = on;
}

void Camera::track(const QVector3D& focus, float ease) {
    if (!following_) return;
    QVector3D& t = target();
    t += (QVector3D(focus.x(), 0, focus.z()) - t) * std::clamp(ease, 0.0f, 1.0f);
}

QVector3D Camera::eye() const { return eyeAt(target_, distance(), yaw_, pitch_); }

void Camera::orbit(QPointF delta) {
    if (topDown_) return;
    yaw_ = std::fmod(yaw_ - static_cast<float>(delta.x()) * 0.4f + 360.0f, 360.0f);
    pitch_ = std::clamp(pitch_ + static_cast<float>(delta.y()) * 0.3f, 12.0f, 89.0f);
}

void Camera::pan(QPointF delta, float viewHeight) {
    const float y = topDown_ ? 0 : radians(yaw_);
    const QVector3D right(std::cos(y), 0, -std::sin(y)), forward(-std::sin(y), 0, -std::cos(y));
    // The flat map keeps its scale in its own terms: a drag moves it with the pointer.
    const float seen = topDown_ ? 2 * kHalfHeight / mapZoom_ : 2 * distance() * std::tan(radians(kFieldOfView / 2));
    const float scale = seen / std::max(1.0f, viewHeight);
    QVector3D& t = target();
    t += -right * static_cast<float>(delta.x()) * scale + forward * static_cast<float>(delta.y()) * scale;
    t.setX(std::clamp(t.x(), -5.0f, 50.0f));
    t.setZ(std::clamp(t.z(), -5.0f, 37.0f));
}

void Camera::zoom(float steps) {
    if (topDown_) mapZoom_ = std::clamp(mapZoom_ / std::pow(0.88f, steps), 0.5f, 8.0f);
    else zoom_ = std::clamp(zoom_ / std::pow(0.88f, steps), 0.4f, 8.0f);
}

QMatrix4x4 Camera::view() const {
    QMatrix4x4 view;
    if (topDown_) view.lookAt(mapTarget_ + QVector3D(0, 60, 0), mapTarget_, QVector3D(0, 0, -1));
    else view.lookAt(eye(), target_, QVector3D(0, 1, 0));
    return view;
}

QMatrix4x4 Camera::projection(float aspect) const {
    QMatrix4x4 projection;
    if (topDown_) {
        // The whole arena fits the view, whatever its shape.
        const float half = std::max(kHalfHeight, kHalfWidth / aspect) / mapZoom_;
        projection.ortho(-half * aspect, half * aspect, -half, half, 1.0f, 200.0f);
    } else {
        projection.perspective(kFieldOfView, aspect, 0.3f, 400.0f);
    }
    return projection;
}

}  // namespace zentq3d
