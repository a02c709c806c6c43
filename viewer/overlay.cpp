#include "overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zentq3d {

std::optional<QPointF> project(const QMatrix4x4& viewProjection, const QVector3D& point, QSize size) {
    const QVector4D clip = viewProjection.map(QVector4D(point, 1.0f));
    if (clip.w() <= 0.05f) return std::nullopt;
    const float x = clip.x() / clip.w(), y = clip.y() / clip.w();
    return QPointF((x + 1) / 2 * static_cast<float>(size.width()), (1 - y) / 2 * static_cast<float>(size.height()));
}

namespace {

void tag(QPainter& p, QPointF at, const QString& text, const QColor& colour, bool strong) {
    QFont font = p.font();
    font.setPixelSize(strong ? 13 : 11);
    font.setBold(strong);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QRectF box = QRectF(0, 0, fm.horizontalAdvance(text) + 10, fm.height() + 2).translated(at.x(), at.y());
    const QRectF placed = box.translated(-box.width() / 2, -box.height());
    p.setPen(strong ? QPen(QColor(255, 226, 60), 1.5) : Qt::NoPen);
    p.setBrush(QColor(16, 20, 28, 170));
    p.drawRoundedRect(placed, 4, 4);
    p.setPen(colour);
    p.drawText(placed, Qt::AlignCenter, text);
}

}  // namespace

void paintOverlay(QPainter& p, const Scene& scene, const QMatrix4x4& viewProjection, QSize size) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Label& label : scene.labels)
        if (const auto at = project(viewProjection, label.at, size)) tag(p, *at, label.text, label.colour, label.strong);
    if (scene.caption.isEmpty()) return;
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QRectF box(12, 12, fm.horizontalAdvance(scene.caption) + 20, fm.height() + 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 20, 28, 180));
    p.drawRoundedRect(box, 6, 6);
    p.setPen(QColor(236, 240, 246));
    p.drawText(box, Qt::AlignCenter, scene.caption);
}

}  // namespace zentq3d
