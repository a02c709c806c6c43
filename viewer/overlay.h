#pragma once
// What both views paint over the arena: the names above the tanks, each
// with its army's emblem and never over another name, and the click being
// shown in the corner.

#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <optional>
#include <vector>

#include "scene.h"

class QFont;
class QPainter;

namespace zentq3d {

// Where a point of the arena falls in a view of `size`; nothing when it is behind the eye.
std::optional<QPointF> project(const QMatrix4x4& viewProjection, const QVector3D& point, QSize size);

// The arena's floor as it lies on a view of `size` (within the view).
QRectF arenaOnView(const QMatrix4x4& viewProjection, QSize size);

// Moves the boxes of labels apart: each keeps its place unless it would
// cover one placed before it, and then climbs above it. Earlier boxes
// (the picked unit's first) stay where they are.
void separateLabels(std::vector<QRectF>& boxes);

// A name or the caption where it goes on the view; the caption has no label.
struct OverlayTag {
    QRectF box;
    const Label* label = nullptr;
};

// The names of `scene` placed apart in a view of `size`, in the order they
// are painted, then the caption; `base` is the font they are made from.
std::vector<OverlayTag> placeOverlay(const Scene& scene, const QMatrix4x4& viewProjection, QSize size,
                                     const QFont& base);
// Paints one tag in its box, with the painter's font as the base.
void paintOverlayTag(QPainter& painter, const OverlayTag& tag, const QString& caption);
// Tags with the same look differ only in where they are: a view may paint
// one once and show the picture wherever it goes.
QString overlayTagLook(const OverlayTag& tag, const QString& caption);

void paintOverlay(QPainter& painter, const Scene& scene, const QMatrix4x4& viewProjection, QSize size);

}  // namespace zentq3d
