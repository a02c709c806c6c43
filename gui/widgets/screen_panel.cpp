/*
 * Builds and paints the frame that holds a screen. The constructor lays out a heading bar over a
 * stretching body layout. paintEvent draws a translucent rounded panel, then a fading band behind
 * the heading while its bar is shown, then a glowing edge and four corner marks. The two helper
 * functions make labels whose object names let the style sheet style them.
 */
#include "widgets/screen_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "shell/theme.h"

namespace zentrik::gui {

ScreenPanel::ScreenPanel(const QString& heading, QWidget* parent) : QWidget(parent) {
    // The rounded corners need the parent to show through outside the painted shape.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 14, 22, 18);
    outer->setSpacing(8);
    headingBar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(headingBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(heading, headingBar_);
    // The object names "heading", "caption" and "subheading" are what the style sheet selects on.
    heading_->setObjectName("heading");
    bar->addWidget(heading_);
    bar->addStretch(1);
    outer->addWidget(headingBar_);
    body_ = new QVBoxLayout;
    body_->setSpacing(8);
    // Stretch 1 gives the body all the height left under the heading.
    outer->addLayout(body_, 1);
}

QString ScreenPanel::heading() const { return heading_->text(); }
void ScreenPanel::setHeading(const QString& text) { heading_->setText(text); }

void ScreenPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel inset keeps the 1.5-pixel edge and the 3-pixel corner marks inside the widget.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath shape;
    shape.addRoundedRect(r, 14, 14);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(10, 22, 38, 232));
    fill.setColorAt(1, QColor(4, 10, 20, 236));
    p.fillPath(shape, fill);
    // The strip is drawn before the edge so the edge lies on top of it.
    if (!headingBar_->isHidden()) paintHeadingStrip(p, r, shape);
    p.setPen(QPen(QColor(90, 210, 255, 110), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // Corner marks.
    p.setPen(QPen(theme::kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    const double l = 26, m = 5;
    const QPointF corners[] = {r.topLeft() + QPointF(m, m), r.topRight() + QPointF(-m, m),
                               r.bottomRight() + QPointF(-m, -m), r.bottomLeft() + QPointF(m, -m)};
    const QPointF dirs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        // Each mark runs from 10 to 26 pixels away from its corner point along both sides, leaving
        // the corner itself open; each corner point sits 5 pixels in from r's corner.
        p.drawLine(corners[i] + QPointF(0, dirs[i].y() * 10), corners[i] + QPointF(0, dirs[i].y() * l));
        p.drawLine(corners[i] + QPointF(dirs[i].x() * 10, 0), corners[i] + QPointF(dirs[i].x() * l, 0));
    }
}

void ScreenPanel::paintHeadingStrip(QPainter& p, const QRectF& r, const QPainterPath& shape) const {
    // The strip ends 6 pixels under the heading bar, in the panel's own coordinates.
    const double strip = headingBar_->geometry().bottom() + 6;
    QLinearGradient band(r.topLeft(), r.topRight());
    band.setColorAt(0, QColor(90, 210, 255, 70));
    band.setColorAt(0.6, QColor(90, 210, 255, 10));
    band.setColorAt(1, QColor(90, 210, 255, 0));
    p.save();
    // Clipping to the rounded shape keeps the band out of the corners; save and restore lift the
    // clip before the divider and the edge are drawn.
    p.setClipPath(shape);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), strip - r.top()), band);
    p.restore();
    p.setPen(QPen(QColor(90, 210, 255, 150), 1.2));
    p.drawLine(QPointF(r.left() + 16, strip), QPointF(r.right() - 16, strip));
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("caption");
    return label;
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("subheading");
    return label;
}

}  // namespace zentrik::gui
