/*
 * Draws a scaled arena preview. showMap stores the map and background and asks for a repaint.
 * paintEvent fits a 2,725 x 1,995 twip area into the widget, then draws the background, the
 * coloured cells and a thin frame.
 */
#include "setup/map_preview.h"

#include <QPainter>

#include "data/map_letters.h"

namespace zentrik::gui {

MapPreview::MapPreview(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The widget is at least 181 x 133 pixels, a fifteenth of the twips, and its size hint is a
    // tenth, 272 x 199.
    setMinimumSize(kWidthTwips / 15, kHeightTwips / 15);
}

QSize MapPreview::sizeHint() const { return QSize(kWidthTwips / 10, kHeightTwips / 10); }

std::optional<QColor> MapPreview::cellColour(char letter) {
    using namespace map_letter;
    // The tests run in this order, so a letter that matches more than one takes the first colour.
    if (isStart(letter) || letter == kReserved) return QColor(255, 0, 0);
    if (isBarrier(letter) || letter == kTree) return QColor(0, 0, 0);
    if (letter == kFlag) return QColor(128, 0, 0);
    if (letter == kMine) return QColor(128, 128, 128);
    return std::nullopt;
}

void MapPreview::showMap(std::optional<MapText> map, const QImage& background) {
    map_ = std::move(map);
    background_ = background;
    update();
}

void MapPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The preview keeps its proportions inside the widget.
    QSizeF size(kWidthTwips, kHeightTwips);
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF area(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.fillRect(area, Qt::black);
    if (!background_.isNull()) p.drawImage(area, background_);
    p.save();
    p.translate(area.topLeft());
    // From here on one unit is one twip. Cell (column, row) starts at (60 x column, 62 x row), so
    // the 45 x 32 cells end at 2,700 x 1,984, inside the area.
    p.scale(area.width() / kWidthTwips, area.height() / kHeightTwips);
    if (map_)
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 45; ++column)
                if (const std::optional<QColor> colour = cellColour(map_->letter(column, row)))
                    p.fillRect(QRectF(60 * column, 62 * row, 60, 62), *colour);
    p.restore();
    p.setPen(QPen(QColor(90, 210, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one so the one-pixel frame is drawn inside the area.
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

}  // namespace zentrik::gui
