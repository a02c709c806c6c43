/*
 * Draws a clickable command either as one scaled picture or as a nine-slice plate with an optional
 * icon and a bold caption. Sizes follow the font height. A hover flag switches to the lit plate or
 * brightens the picture, and while the button is held the drawing shifts by pressOffset().
 */
#include "widgets/image_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "shell/pictures.h"

namespace zentrik::gui {

ImageButton::ImageButton(const Pictures& pictures, const QString& icon, const QString& caption, Look look,
                         QWidget* parent)
    : QAbstractButton(parent), look_(look) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Picture buttons take `icon` as a full path and load no plates.
    if (look == Look::Picture) {
        icon_ = pictures.pixmap(icon);
        return;
    }
    // An empty icon name leaves the pixmap null, which later drops the icon slot from both size
    // and drawing.
    icon_ = icon.isEmpty() ? QPixmap() : pictures.pixmap("pictures/icons/" + icon + ".png");
    const bool primary = look == Look::PrimaryPlate;
    plate_ = pictures.pixmap(primary ? "pictures/button_primary.png" : "pictures/button.png");
    hotPlate_ = pictures.pixmap(primary ? "pictures/button_primary_hot.png" : "pictures/button_hot.png");
}

QFont ImageButton::captionFont() const {
    QFont f = font();
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return f;
}

QSize ImageButton::sizeHint() const {
    const int em = fontMetrics().height();
    if (look_ == Look::Picture) {
        if (icon_.isNull()) return QSize(2 * em, 2 * em);
        // Pictures grow with the font, measured against a 16-pixel line: a 32×24 picture with em
        // 20 gets h = max(40, 30) = 40 and width 32 × 40 / 24 = 53.
        const int h = std::max(em * 2, icon_.height() * em / 16);
        return QSize(icon_.width() * h / std::max(1, icon_.height()), h);
    }
    // With em 16, h is 40; without an icon the width is the text plus 10 plus 10.
    const int h = em * 5 / 2;
    const int iconWidth = icon_.isNull() ? h / 4 : h;
    // Ampersands mark mnemonics and are not drawn, so they are not measured.
    const int textWidth = QFontMetrics(captionFont()).horizontalAdvance(QString(text()).remove('&'));
    return QSize(textWidth + iconWidth + h / 4, h);
}

QSize ImageButton::minimumSizeHint() const { return look_ == Look::Picture ? QSize(16, 16) : sizeHint(); }

void ImageButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaving one pixel off the right and bottom keeps room for the (1, 1) press shift inside the
    // widget.
    const QRect area = rect().adjusted(0, 0, -1, -1).translated(pressOffset());
    if (!isEnabled()) p.setOpacity(0.4);
    if (look_ == Look::Picture) {
        p.drawPixmap(area, icon_);
        if (hot_ && isEnabled()) {
            // Adding the picture onto itself at 18% lightens it while the pointer is over it.
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.setOpacity(0.18);
            p.drawPixmap(area, icon_);
        }
        return;
    }
    const QPixmap& plate = hot_ && isEnabled() ? hotPlate_ : plate_;
    if (!plate.isNull()) {
        const QMargins border(16, 16, 16, 16);
        // The 16-pixel corners stay unscaled while the middle stretches to the button's size.
        qDrawBorderPixmap(&p, area, border, plate, plate.rect(), border);
    }
    const int h = area.height();
    int x = area.left() + h / 5;
    if (!icon_.isNull()) {
        // With h = 40 the icon is 22 pixels square and starts 8 pixels in, and the caption begins
        // 5 pixels after it.
        const int side = h * 11 / 20;
        p.drawPixmap(QRect(x, area.top() + (h - side) / 2, side, side), icon_);
        x += side + h / 8;
    }
    p.setFont(captionFont());
    p.setPen(look_ == Look::PrimaryPlate ? QColor(255, 236, 200) : QColor(226, 242, 255));
    const QRect textArea(x, area.top(), area.right() - x - h / 8, h);
    const QString caption = QString(text()).remove('&');
    // A caption without an icon is centred; beside an icon it starts at the left.
    p.drawText(textArea, (icon_.isNull() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, caption);
    if (hasFocus()) {
        p.setPen(QPen(QColor(90, 210, 255, 120), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(area.adjusted(5, 5, -5, -5), 6, 6);
    }
}

}  // namespace zentrik::gui
