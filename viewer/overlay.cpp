/*
 * Places and paints the names over the arena and the caption in the corner. placeOverlay projects
 * each label's point into the view, builds a box from the label's font and keeps it inside the
 * arena's picture. separateLabels then lifts each box off the ones placed before it, and the tags
 * come back in paint order with the caption last. paintOverlayTag paints one tag, and
 * overlayTagLook gives the text shared by tags that paint alike, so a view may reuse one picture.
 * paintOverlay places and paints in one call.
 */
#include "overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "palette.h"

namespace zentq3d {

// The point goes through the matrix to clip space, and a w of 0.05 or less counts as behind the
// eye. The divided x and y run from -1 to 1 and are stretched to pixels, with y turned over
// because screen rows grow downward: x = 0, y = 0 lands at the view's centre.
std::optional<QPointF> project(const QMatrix4x4& viewProjection, const QVector3D& point, QSize size) {
    const QVector4D clip = viewProjection.map(QVector4D(point, 1.0f));
    if (clip.w() <= 0.05f) return std::nullopt;
    const float x = clip.x() / clip.w(), y = clip.y() / clip.w();
    return QPointF((x + 1) / 2 * static_cast<float>(size.width()), (1 - y) / 2 * static_cast<float>(size.height()));
}

// Box i is tested only against boxes 0 to i-1, grown by kGap on every side. On a hit it is moved
// up and tested again from the first box, and the tries are capped at the square of the count.
void separateLabels(std::vector<QRectF>& boxes) {
    constexpr double kGap = 2;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        // Each move clears one box, and a box never moves down: this ends.
        for (std::size_t tries = 0; tries < boxes.size() * boxes.size(); ++tries) {
            const QRectF grown = boxes[i].adjusted(-kGap, -kGap, kGap, kGap);
            const auto hit = std::find_if(boxes.begin(), boxes.begin() + static_cast<long>(i),
                                          [&grown](const QRectF& placed) { return placed.intersects(grown); });
            if (hit == boxes.begin() + static_cast<long>(i)) break;
            // The extra half pixel leaves the grown box clear of the one it hit: a hit top at 100
            // puts this bottom at 97.5 and its grown bottom at 99.5.
            boxes[i].moveBottom(hit->top() - kGap - 0.5);
        }
    }
}

namespace {

constexpr int kEmblem = kEmblemPixels;

QFont labelFont(const QFont& base, bool strong) {
    QFont font = base;
    font.setPixelSize(strong ? 14 : 12);
    font.setBold(true);
    return font;
}

QFont captionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

// Width is the text plus 6 px of padding each side, plus the 16 px emblem and a 4 px gap when
// there is an army. Height is the taller of text and emblem, plus 4. The box is centred on the
// anchor with its bottom on it, so a 60 px text with an army gives 92 px, starting at anchor x -
// 46.
QRectF labelBox(const Label& label, QPointF anchor, const QFont& font) {
    const QFontMetrics fm(font);
    const double w = fm.horizontalAdvance(label.text) + 12 + (label.army > 0 ? kEmblem + 4 : 0);
    const double h = std::max(fm.height() + 4, kEmblem + 4);
    return QRectF(anchor.x() - w / 2, anchor.y() - h, w, h);
}

// The frame is yellow and thicker for the picked unit and faint blue for the others. The emblem,
// if any, sits at the text's left edge, centred in height, and the text starts past it.
void paintLabel(QPainter& p, const QRectF& box, const Label& label, const QFont& font) {
    p.setFont(font);
    p.setPen(label.strong ? QPen(QColor(255, 226, 60), 1.5) : QPen(QColor(90, 210, 255, 90), 1));
    p.setBrush(QColor(6, 14, 24, 200));
    p.drawRoundedRect(box, 4, 4);
    QRectF text = box.adjusted(6, 0, -6, 0);
    if (label.army > 0) {
        p.drawPixmap(QPointF(text.left(), box.center().y() - kEmblem / 2.0), armyEmblem(label.army));
        text.setLeft(text.left() + kEmblem + 4);
    }
    p.setPen(label.colour);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label.text);
}

}  // namespace

// Takes the screen bounds of the floor's corners (0 to 45 across, 0 to 32 deep) that lie in front
// of the eye, then keeps only what falls inside the view less a 2 px rim.
QRectF arenaOnView(const QMatrix4x4& viewProjection, QSize size) {
    double left = size.width(), top = size.height(), right = 0, bottom = 0;
    for (float x : {0.0f, 45.0f})
        for (float z : {0.0f, 32.0f})
            if (const auto at = project(viewProjection, QVector3D(x, 0, z), size)) {
                left = std::min(left, at->x());
                right = std::max(right, at->x());
                top = std::min(top, at->y());
                bottom = std::max(bottom, at->y());
            }
    return QRectF(QPointF(left, top), QPointF(right, bottom))
        .intersected(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2));
}

std::vector<OverlayTag> placeOverlay(const Scene& scene, const QMatrix4x4& viewProjection, QSize size,
                                     const QFont& base) {
    // Names keep to the arena: none hangs off its edge or under what borders the view.
    QRectF room = arenaOnView(viewProjection, size);
    // When the floor shows less than 40 px wide, the names may use the whole view less a 2 px rim.
    if (room.width() < 40) room = QRectF(QPointF(2, 2), QSizeF(size) - QSizeF(4, 4));
    // The picked unit's name first, so the others make way for it.
    std::vector<const Label*> shown;
    std::vector<QRectF> boxes;
    for (bool strong : {true, false})
        for (const Label& label : scene.labels)
            if (label.strong == strong)
                if (const auto at = project(viewProjection, label.at, size)) {
                    // shown and boxes grow together, so index i of one matches index i of the
                    // other through separateLabels and the reverse loop below.
                    shown.push_back(&label);
                    QRectF box = labelBox(label, *at, labelFont(base, label.strong));
                    // A name by the arena's edge stays whole inside it.
                    box.moveLeft(
                        std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - box.width())));
                    // If a box is wider than the room, the clamp above keeps its left edge on the
                    // room's left. Only the top is held here, not the bottom.
                    box.moveTop(std::max(box.top(), room.top()));
                    boxes.push_back(box);
                }
    separateLabels(boxes);
    // Painted the other way round: the picked unit's name over the others.
    std::vector<OverlayTag> tags;
    // Counting with i-- > 0 runs from size-1 down to 0 and also ends at once on an empty list.
    for (std::size_t i = shown.size(); i-- > 0;) tags.push_back({boxes[i], shown[i]});
    if (!scene.caption.isEmpty()) {
        const QFontMetrics fm(captionFont(base));
        // The caption box sits at 12,12, 20 px wider and 10 px taller than its text. A null label
        // is what marks it as the caption for paintOverlayTag and overlayTagLook.
        tags.push_back({QRectF(12, 12, fm.horizontalAdvance(scene.caption) + 20, fm.height() + 10), nullptr});
    }
    return tags;
}

void paintOverlayTag(QPainter& p, const OverlayTag& tag, const QString& caption) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (tag.label) {
        paintLabel(p, tag.box, *tag.label, labelFont(p.font(), tag.label->strong));
        return;
    }
    p.setFont(captionFont(p.font()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 20, 28, 180));
    p.drawRoundedRect(tag.box, 6, 6);
    p.setPen(QColor(236, 240, 246));
    p.drawText(tag.box, Qt::AlignCenter, caption);
}

// The key holds everything that shapes a tag's picture: for a name its weight, army, colour and
// text, and for the caption its text. Two names that agree in all four share one key.
QString overlayTagLook(const OverlayTag& tag, const QString& caption) {
    if (!tag.label) return QStringLiteral("caption ") + caption;
    const Label& l = *tag.label;
    return QStringLiteral("%1 %2 %3 %4").arg(l.strong).arg(l.army).arg(l.colour.rgba()).arg(l.text);
}

// The painter's current font is the base for both placing and painting, so the boxes fit the text
// drawn in them.
void paintOverlay(QPainter& p, const Scene& scene, const QMatrix4x4& viewProjection, QSize size) {
    for (const OverlayTag& tag : placeOverlay(scene, viewProjection, size, p.font()))
        paintOverlayTag(p, tag, scene.caption);
}

}  // namespace zentq3d
