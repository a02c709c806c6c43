#pragma once
// What both views paint over the arena: the names above the tanks and the
// click being shown in the corner.

#include <QMatrix4x4>
#include <QPointF>
#include <QSize>
#include <optional>

#include "scene.h"

class QPainter;

namespace zentq3d {

// Where a point of the arena falls in a view of `size`; nothing when it is behind the eye.
std::optional<QPointF> project(const QMatrix4x4& viewProjection, const QVector3D& point, QSize size);

void paintOverlay(QPainter& painter, const Scene& scene, const QMatrix4x4& viewProjection, QSize size);

}  // namespace zentq3d
