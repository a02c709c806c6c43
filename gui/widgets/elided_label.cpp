/*
 * Draws its text on one line, cut with a trailing ellipsis at the widget's current width, and
 * keeps the whole text as the tool tip. Because the horizontal size policy is ignored, new text
 * never changes the layout.
 */
#include "widgets/elided_label.h"

#include <QPainter>

namespace zentrik::gui {

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    // The same text again resets nothing and repaints nothing.
    if (text == text_) return;
    text_ = text;
    setToolTip(text);
    update();  // the same size: only the picture changes
}

QString ElidedLabel::shownText() const { return fontMetrics().elidedText(text_, Qt::ElideRight, width()); }

QSize ElidedLabel::sizeHint() const { return QSize(fontMetrics().averageCharWidth() * 12, fontMetrics().height()); }
QSize ElidedLabel::minimumSizeHint() const { return QSize(0, fontMetrics().height()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace zentrik::gui
