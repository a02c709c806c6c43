#pragma once
// What both views paint over the arena: the names above the tanks, each
// with its army's emblem and never over another name, and the click being
// shown in the corner.

#include <QMatrix4x4>
#include <QPointF>
#include <QSize>
#include <QRectF>
#include <optional>
#include <vector>

#include "scene.h"

class QPainter;

namespace zentq3d {

// Where a point of the arena falls in a view of `size`; nothing when it is behind the eye.
std::optional<QPointF> project(const QMatrix4x4& viewProjection, const QVector3D& point, QSize size);

// Moves the boxes of labels apart: each keeps its place unless it would
// cover one placed before it, and then climbs above it. Earlier boxes
// (the picked unit's first) stay where they are.
void separateLabels(std::vector<QRectF>& boxes);

void paintOverlay(QPainter& painter, const Scene& scene, const QMatrix4x4& viewProjection, QSize size);

}  // namespace zentq3d
