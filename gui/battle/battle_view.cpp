/*
 * Draws the 2D arena into an off-screen picture enlarged by SpriteSet::kScale, then paints it
 * scaled to fit the widget, centred across and aligned to the top. A second image, clean_, keeps
 * the ground and whatever was drawn as fixed scenery, so erase() restores a rectangle from it.
 * Each drawing call passes its surface rectangle to refresh(), which converts it to widget
 * coordinates and repaints only that area. Name labels for units 1 to 10 float over the widget and
 * are re-placed on every resize.
 */
#include "battle/battle_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "battle/sprite_set.h"
#include "core/picture_codes.h"

namespace zentrik::gui {

namespace {

constexpr int kS = SpriteSet::kScale;
const QColor kEmptyArena(18, 24, 30);

QRect toSurface(int x, int y, int w, int h) { return QRect(x * kS, y * kS, w * kS, h * kS); }

}  // namespace

BattleView::BattleView(const Pictures& pictures, QWidget* parent)
    : QWidget(parent),
      sprites_(new SpriteSet(pictures)),
      picture_(kArenaWidth * kS, kArenaHeight * kS, QImage::Format_ARGB32_Premultiplied),
      clean_(picture_.size(), picture_.format()) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kArenaWidth / 2, kArenaHeight / 2);
    clearPicture();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[i]->setObjectName("nameLabel");
        labels_[i]->hide();
    }
}

BattleView::~BattleView() { delete sprites_; }

void BattleView::startArena(const QImage& ground) {
    QPainter p(&picture_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (ground.isNull()) p.fillRect(picture_.rect(), QColor(74, 70, 58));
    else p.drawImage(QRect(QPoint(0, 0), picture_.size()), ground);
    // Faint cell lines help the eye count cells.
    p.setPen(QPen(QColor(0, 0, 0, 28), 1));
    // The loops draw 44 vertical and 31 horizontal lines, 17 and 15 arena units apart, only
    // between cells and never along the outer edges.
    for (int c = 1; c < 45; ++c) p.drawLine(c * 17 * kS, 0, c * 17 * kS, picture_.height());
    for (int r = 1; r < 32; ++r) p.drawLine(0, r * 15 * kS, picture_.width(), r * 15 * kS);
    p.end();
    // The ground with its grid becomes the clean copy that erase() restores from.
    clean_ = picture_;
    hideNameLabels();
    refresh(picture_.rect());
}

void BattleView::paintPicture(int picId, int px, int py, int pw, int ph, bool buildingArena, int army) {
    const QImage* sprite = sprites_->picture(picId, buildingArena, army);
    if (!sprite) return;
    const QRect target = toSurface(px, py, pw, ph);
    auto draw = [&](QImage& onto) {
        QPainter p(&onto);
        p.setClipRect(target);
        p.drawImage(target.topLeft(), *sprite);
    };
    // Nodes, and terrain while the arena is being built, also go into clean_, so erasing a moving
    // unit later brings them back instead of bare ground.
    if (picId == picture::kNode || (buildingArena && SpriteSet::terrain(picId))) draw(clean_);
    draw(picture_);
    refresh(target);
}

void BattleView::erase(int x, int y, int w, int h) {
    const QRect area = toSurface(x, y, w, h).intersected(picture_.rect());
    if (area.isEmpty()) return;
    QPainter p(&picture_);
    // Source mode copies clean_'s pixels, alpha included, and replaces what is there instead of
    // blending over it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), clean_, area);
    p.end();
    refresh(area);
}

void BattleView::clearPicture() {
    picture_.fill(kEmptyArena);
    clean_.fill(kEmptyArena);
    refresh(picture_.rect());
}

void BattleView::setNameLabel(int unit, const QString& text, int x, int y, bool visible) {
    // Unit numbers outside 1 to 10 are ignored. The label's anchor sits 17 arena units right of
    // and 15 above the given point.
    if (unit < 1 || unit > 10) return;
    QLabel* label = labels_[static_cast<std::size_t>(unit - 1)];
    label->setText(text);
    label->adjustSize();
    labelAt_[static_cast<std::size_t>(unit - 1)] = QPoint(x + 17, y - 15);
    label->setVisible(visible);
    placeLabels();
}

void BattleView::hideNameLabels() {
    for (QLabel* label : labels_) label->hide();
}

bool BattleView::nameLabelVisible(int unit) const { return labels_[static_cast<std::size_t>(unit - 1)]->isVisible(); }
QString BattleView::nameLabelText(int unit) const { return labels_[static_cast<std::size_t>(unit - 1)]->text(); }

QRectF BattleView::targetRect() const {
    // The smaller scale factor keeps the arena's proportions; spare width is split evenly on both
    // sides, and spare height stays below.
    const double scale = std::min(width() / double(kArenaWidth), height() / double(kArenaHeight));
    const QSizeF size(kArenaWidth * scale, kArenaHeight * scale);
    return QRectF(QPointF((width() - size.width()) / 2, 0), size);
}

QRectF BattleView::toWidget(const QRectF& arena) const {
    const QRectF t = targetRect();
    const double s = t.width() / kArenaWidth;
    return QRectF(t.left() + arena.left() * s, t.top() + arena.top() * s, arena.width() * s, arena.height() * s);
}

void BattleView::refresh(const QRect& surfaceRect) {
    const QRectF arena(surfaceRect.left() / double(kS), surfaceRect.top() / double(kS), surfaceRect.width() / double(kS),
                       surfaceRect.height() / double(kS));
    // The area grows by one pixel each way, so rounding from scaling leaves no unrepainted fringe.
    update(toWidget(arena).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// A label keeps to the arena: at its right edge it goes to the unit's left.
void BattleView::placeLabels() {
    const QRectF arena = targetRect();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QPointF at = toWidget(QRectF(labelAt_[i], QSizeF(1, 1))).topLeft();
        if (at.x() + labels_[i]->width() > arena.right()) {
            // Subtracting 17 undoes the anchor's shift to find the unit's left edge. The top is
            // clamped so that a label near the arena's top stays inside.
            const double unitLeft = toWidget(QRectF(labelAt_[i].x() - 17, 0, 1, 1)).left();
            at.setX(unitLeft - labels_[i]->width());
        }
        at.setY(std::max(at.y(), arena.top()));
        labels_[i]->move(at.toPoint());
    }
}

void BattleView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF t = targetRect();
    const QRectF dirty = QRectF(event->rect()).intersected(t);
    if (!dirty.isEmpty()) {
        // s converts widget pixels back into picture pixels, so only the dirty part of the picture
        // is sampled.
        const double s = picture_.width() / t.width();
        const QRectF source((dirty.left() - t.left()) * s, (dirty.top() - t.top()) * s, dirty.width() * s,
                            dirty.height() * s);
        p.drawImage(dirty, picture_, source);
    }
    // A stronger frame marks the arena while it has keyboard focus.
    if (hasFocus()) {
        p.setPen(QPen(QColor(90, 210, 255, 160), 2));
        p.drawRect(t.adjusted(1, 1, -1, -1));
    } else {
        p.setPen(QPen(QColor(90, 210, 255, 80), 1));
        p.drawRect(t.adjusted(0, 0, -1, -1));
    }
}

void BattleView::keyPressEvent(QKeyEvent* event) { emit keyPressed(event->key()); }

void BattleView::resizeEvent(QResizeEvent*) { placeLabels(); }

}  // namespace zentrik::gui
