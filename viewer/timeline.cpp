/*
 * Draws the battle's clicks as a horizontal bar and turns mouse positions on it back into clicks.
 * xOf and stepAt map between steps and x over the same bar rectangle, both scaled by lastStepOf,
 * so what is painted and what is hit agree. Presses and drags only emit seekRequested; the click
 * shown moves only when setStep is called.
 */
#include "timeline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "palette.h"
#include "script_model.h"

namespace zentq3d {

namespace {

constexpr double kMargin = 10;
constexpr double kMinTickSpacing = 7;  // pixels between click marks

// At least 1 even when the model's last step is 0 or there is no playable model, so xOf and stepAt
// never divide by zero.
int lastStepOf(const ScriptModel* m) { return m && m->playable() ? std::max(1, m->lastStep()) : 1; }

// The smallest round number of clicks between marks that leaves them apart.
int tickEvery(int steps, double width) {
    // Example: 1000 clicks on a 380-pixel bar give 0.38, 0.76, 1.9 and 3.8 pixels apart for 1, 2,
    // 5 and 10, then 7.6 for 20, so marks fall every 20 clicks.
    for (int every : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000})
        if (width * every / steps >= kMinTickSpacing) return every;
    return 100000;
}

}  // namespace

Timeline::Timeline(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(42);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(tr("Click or drag to go to any click"));
}

void Timeline::setModel(const ScriptModel* model) {
    model_ = model;
    // A new model starts again at click 0.
    step_ = 0;
    update();
}

void Timeline::setStep(int step) {
    if (step == step_) return;
    step_ = step;
    update();
}

QRectF Timeline::bar() const { return QRectF(kMargin, 12, width() - 2 * kMargin, 10); }

double Timeline::xOf(int step) const {
    const QRectF b = bar();
    // Steps outside 0..last are pinned to the bar's ends; with a last step of 200 on a 380-pixel
    // bar, step 50 lies 95 pixels in.
    return b.left() + b.width() * std::clamp(step, 0, lastStepOf(model_)) / lastStepOf(model_);
}

int Timeline::stepAt(int x) const {
    const QRectF b = bar();
    // The floor of 1 keeps a window narrower than its margins from dividing by zero; points left
    // or right of the bar clamp to the first or last click.
    const double at = (x - b.left()) / std::max(1.0, b.width());
    return std::clamp(static_cast<int>(std::lround(at * lastStepOf(model_))), 0, lastStepOf(model_));
}

void Timeline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = bar();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 52, 70));
    p.drawRoundedRect(b, 4, 4);
    if (!model_ || !model_->playable()) return;
    const int last = lastStepOf(model_);
    p.setBrush(QColor(47, 143, 191));
    p.drawRoundedRect(QRectF(b.left(), b.top(), xOf(step_) - b.left(), b.height()), 4, 4);

    // Click marks, every so many clicks; longer and numbered every ten marks.
    const int every = tickEvery(last, b.width());
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    // Major marks are every tenth mark, at multiples of ten times every; the one at 0 gets no
    // number.
    for (int s = 0; s <= model_->clickCount(); s += every) {
        const bool major = (s / every) % 10 == 0;
        const double x = xOf(s);
        p.setPen(QPen(major ? QColor(210, 216, 226) : QColor(140, 148, 162), 1));
        p.drawLine(QPointF(x, b.bottom() + 1), QPointF(x, b.bottom() + (major ? 8 : 4)));
        if (major && s > 0) p.drawText(QRectF(x - 30, b.bottom() + 8, 60, 11), Qt::AlignCenter, QString::number(s));
    }
    // Deaths: a mark in the fallen unit's army colour.
    for (const DeathMark& d : model_->deaths()) {
        const double x = xOf(d.step);
        const QColor c = armyColour(model_->header().armies[static_cast<std::size_t>(d.unit)]);
        p.setPen(QPen(QColor(20, 20, 24), 1));
        p.setBrush(c);
        const QPointF tip(x, b.top() + 2);
        // A downward triangle whose tip sits just inside the bar and whose base rises into the
        // 12-pixel gap above it.
        const QPointF mark[] = {tip, QPointF(x - 5, b.top() - 10), QPointF(x + 5, b.top() - 10)};
        p.drawPolygon(mark, 3);
    }
    // The click shown now.
    const double x = xOf(step_);
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(QColor(255, 226, 60));
    p.drawEllipse(QPointF(x, b.center().y()), 6, 6);
}

void Timeline::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit seekRequested(stepAt(event->position().toPoint().x()));
}

void Timeline::mouseMoveEvent(QMouseEvent* event) {
    const int step = stepAt(event->position().toPoint().x());
    if (model_ && model_->playable())
        QToolTip::showText(event->globalPosition().toPoint(), QString::fromStdString(model_->stepLabel(step)), this);
    // Hovering only shows the tooltip; with the left button held each move seeks, so a drag
    // scrubs.
    if (event->buttons() & Qt::LeftButton) emit seekRequested(step);
}

}  // namespace zentq3d
