/*
 * Builds the follow camera from a caption, a screen that draws a region copied out of the battle
 * picture, and a row of numbered unit buttons. open() replaces the buttons and sets the followed
 * unit. follow() then copies the region around the given arena point out of BattleView::picture()
 * into region_, or marks the signal as lost. The screen holds references to FollowView's region_
 * and lost_, so each paint shows the latest copy once follow() calls update().
 */
#include "battle/follow_view.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "battle/battle_view.h"
#include "battle/sprite_set.h"

namespace zentrik::gui {

namespace {

// The screen the region is drawn on.
class RegionScreen : public QWidget {
public:
    // The region and the lost flag are held by reference, so every paint reads FollowView's
    // current members rather than a copy.
    RegionScreen(const QImage& region, const bool& lost, QWidget* parent) : QWidget(parent), region_(region), lost_(lost) {
        // Eight by six pixels per cell, which is 152 x 126 for the 19 x 21 cells shown.
        setMinimumSize(FollowView::kColumns * 8, FollowView::kRows * 6);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Keeps the 17 x 15 pixel proportions of a cell: a width of 323 gives 323 * 315 / 323 = 315.
    int heightForWidth(int width) const override { return width * (FollowView::kRows * 15) / (FollowView::kColumns * 17); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A null region, as before the first follow(), also shows the lost text.
        if (!region_.isNull() && !lost_) {
            QSizeF size = region_.size();
            // Scaled to fit inside the widget and centred; the spare side stays black.
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
            const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
            p.drawImage(target, region_);
        } else {
            p.setPen(QColor(90, 210, 255));
            p.drawText(rect(), Qt::AlignCenter, "Signal lost");
        }
        // Scan lines over the picture.
        p.setPen(QColor(0, 0, 0, 50));
        // Every third pixel row is darkened.
        for (int y = 0; y < height(); y += 3) p.drawLine(0, y, width(), y);
        p.setPen(QPen(QColor(90, 210, 255, 160), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const QImage& region_;
    const bool& lost_;
};

}  // namespace

FollowView::FollowView(const BattleView& view, QWidget* parent) : QWidget(parent), view_(view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    caption_ = new QLabel(this);
    caption_->setObjectName("hint");
    layout->addWidget(caption_);
    screen_ = new RegionScreen(region_, lost_, this);
    layout->addWidget(screen_);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(2);
    layout->addLayout(buttons_);
}

void FollowView::open(int unitCount, int followed) {
    // takeAt returns null once the layout is empty, which ends the loop; each old button is
    // deleted along with its layout item.
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int unit = 1; unit <= unitCount; ++unit) {
        auto* button = new QPushButton(QString::number(unit), this);
        button->setMinimumWidth(10);
        button->setToolTip(QString("Follow Tank #%1").arg(unit));
        // followed_ is set before the signal, so a receiver that reads followed() already sees the
        // chosen unit.
        connect(button, &QPushButton::clicked, this, [this, unit] {
            followed_ = unit;
            emit unitChosen(unit);
        });
        buttons_->addWidget(button);
    }
    followed_ = followed;
}

void FollowView::follow(int x, int y, bool inBattle) {
    lost_ = !inBattle;
    // The number comes from followed_, as set by the last open() or button click.
    caption_->setText(inBattle ? "Receiving Transmission..." : QString("Tank #%1 is off the air").arg(followed_));
    if (inBattle) {
        constexpr int s = SpriteSet::kScale;
        // The region starts 9 cells left of and 10 cells above the point, so the point lies in the
        // 10th of 19 columns and the 11th of 21 rows, all in surface pixels. For example, x = 170
        // and y = 150 give a left edge of 17 * s and a top of 0.
        const QRect region((x - 9 * 17) * s, (y - 10 * 15) * s, kColumns * 17 * s, kRows * 15 * s);
        // A new black image is made on each call, so any part that nothing is copied into stays
        // black.
        region_ = QImage(region.size(), QImage::Format_ARGB32_Premultiplied);
        region_.fill(Qt::black);
        QPainter p(&region_);
        p.drawImage(QPoint(0, 0), view_.picture(), region);
    }
    // The screen repaints in both cases, so "Signal lost" shows as soon as the unit leaves.
    screen_->update();
}

QString FollowView::caption() const { return caption_->text(); }

}  // namespace zentrik::gui
