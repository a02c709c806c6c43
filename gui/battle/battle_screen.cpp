#include "battle/battle_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "battle/battle_view.h"
#include "battle/follow_view.h"
#include "language/debug_output.h"
#include "shell/theme.h"
#include "widgets/screen_panel.h"

namespace zentrik::gui {

namespace {

constexpr std::array<const char*, 5> kDebugTitles = {"Routine", "Command", "Random", "Shield", "Scan"};

QPushButton* controlButton(const QString& caption, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

BattleScreen::BattleScreen(const Pictures& pictures, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    // The arena, or in the 3D mode a note that the battle is calculated elsewhere.
    arena_ = new QStackedWidget(this);
    view_ = new BattleView(pictures, arena_);
    arena_->addWidget(view_);
    auto* note = new QLabel("The battle is calculated for the 3D viewer.", arena_);
    note->setAlignment(Qt::AlignCenter);
    note->setObjectName("subheading");
    arena_->addWidget(note);
    layout->addWidget(arena_, 1);

    statistics_ = new QPlainTextEdit(view_);
    statistics_->setReadOnly(true);
    statistics_->setFont(theme::fixedFont(11));
    statistics_->setLineWrapMode(QPlainTextEdit::NoWrap);
    statistics_->setStyleSheet("background: rgba(2, 8, 16, 215); border: 1px solid #5ad2ff; color: #e8f6ff;");
    statistics_->setFocusPolicy(Qt::NoFocus);
    statistics_->hide();

    auto* side = new ScreenPanel("Processing battle simulation", this);
    side->headingLabel()->setWordWrap(true);
    side->headingLabel()->setStyleSheet("font-size: 19px; letter-spacing: 1px;");
    side->setMinimumWidth(300);
    side->setMaximumWidth(380);
    auto* body = side->body();
    caption_ = captionLabel(QString(), side);
    body->addWidget(caption_);
    clickLabel_ = new QLabel("Click:  0", side);
    clickLabel_->setFont(theme::fixedFont(22));
    clickLabel_->setStyleSheet("color: #ffffff; font-weight: bold;");
    body->addWidget(clickLabel_);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(captionLabel("Speed", side));
    speed_ = new QSlider(Qt::Horizontal, side);
    speed_->setRange(0, 10);
    speed_->setPageStep(1);
    speed_->setToolTip("Slows the battle down: 0 runs it as fast as the machine can.");
    speed_->setFocusPolicy(Qt::NoFocus);
    speedRow->addWidget(speed_, 1);
    body->addLayout(speedRow);

    auto* buttons = new QGridLayout;
    cancel_ = controlButton("&Cancel battle", "End the battle after this click.", side);
    sound_ = controlButton("&Sound on", "Switch the battle's sound effects.", side);
    music_ = controlButton("Pause &music", "Pause or resume the music.", side);
    names_ = controlButton("&Names on", "Show the tanks' names and figures on the arena.", side);
    stats_ = controlButton("S&tatistics", "Show every tank's figures.", side);
    followButton_ = controlButton("&Follow Cam", "Follow one tank in a close view.", side);
    buttons->addWidget(cancel_, 0, 0, 1, 2);
    buttons->addWidget(sound_, 1, 0);
    buttons->addWidget(music_, 1, 1);
    buttons->addWidget(names_, 2, 0);
    buttons->addWidget(stats_, 2, 1);
    buttons->addWidget(followButton_, 3, 0, 1, 2);
    body->addLayout(buttons);

    debugPanel_ = new QWidget(side);
    auto* debug = new QGridLayout(debugPanel_);
    debug->setContentsMargins(0, 4, 0, 4);
    debug->addWidget(sectionLabel("Debug Data", debugPanel_), 0, 0, 1, 2);
    for (std::size_t i = 0; i < kDebugTitles.size(); ++i) {
        debug->addWidget(captionLabel(kDebugTitles[i], debugPanel_), static_cast<int>(i) + 1, 0);
        debugValues_[i] = new QLabel(debugPanel_);
        debugValues_[i]->setFont(theme::fixedFont(11));
        debugValues_[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        debugValues_[i]->setMinimumWidth(10);
        debug->addWidget(debugValues_[i], static_cast<int>(i) + 1, 1);
    }
    debug->setColumnStretch(1, 1);
    debugPanel_->hide();
    body->addWidget(debugPanel_);

    follow_ = new FollowView(*view_, side);
    follow_->hide();
    body->addWidget(follow_, 1);
    body->addStretch(0);

    summary_ = new QPushButton("Battle complete, click here to see summary", side);
    summary_->setMinimumHeight(54);
    summary_->setCursor(Qt::PointingHandCursor);
    summary_->setStyleSheet(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7a5410, stop:1 #3a2606);"
        " border: 2px solid #ffb838; border-radius: 8px; color: #fff2d8; font-weight: bold; padding: 6px; }"
        "QPushButton:hover { border-color: #ffe0a0; }");
    summary_->hide();
    body->addWidget(summary_);
    layout->addWidget(side);
}

void BattleScreen::prepare(bool mode3D) {
    arena_->setCurrentIndex(mode3D ? 1 : 0);
    for (QPushButton* b : {names_, stats_, followButton_}) b->setEnabled(!mode3D);
    summary_->hide();
    showStatistics(false);
    showFollowView(false);
    speed_->show();
}

void BattleScreen::setCaption(const QString& text) { caption_->setText(text); }
QString BattleScreen::caption() const { return caption_->text(); }
void BattleScreen::setClickLabel(const QString& text) { clickLabel_->setText(text.trimmed()); }
QString BattleScreen::clickLabel() const { return clickLabel_->text(); }
void BattleScreen::showDebugPanel(bool visible) { debugPanel_->setVisible(visible); }
bool BattleScreen::debugPanelShown() const { return !debugPanel_->isHidden(); }

void BattleScreen::setDebugPanel(const DebugPanel& panel) {
    const std::array<const std::string*, 5> values = {&panel.routine, &panel.command, &panel.random, &panel.shield,
                                                      &panel.scan};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString text = QString::fromStdString(*values[i]);
        if (debugValues_[i]->text() != text) debugValues_[i]->setText(text);
    }
}

QString BattleScreen::debugValue(const QString& title) const {
    for (std::size_t i = 0; i < kDebugTitles.size(); ++i)
        if (title == kDebugTitles[i]) return debugValues_[i]->text();
    return QString();
}

void BattleScreen::showStatistics(bool visible) {
    if (visible) {
        const QRectF arena = view_->toWidget(QRectF(0, 0, BattleView::kArenaWidth, BattleView::kArenaHeight));
        const int height = statistics_->fontMetrics().lineSpacing() * 12 + 12;
        statistics_->setGeometry(QRect(int(arena.left()) + 8, int(arena.bottom()) - height - 8,
                                       std::min(int(arena.width()) - 16, statistics_->fontMetrics().horizontalAdvance(QString(62, 'M'))),
                                       height));
    }
    statistics_->setVisible(visible);
}

bool BattleScreen::statisticsShown() const { return !statistics_->isHidden(); }

void BattleScreen::setStatistics(const QString& text) {
    if (statistics_->toPlainText() != text) statistics_->setPlainText(text);
}

void BattleScreen::showFollowView(bool visible) { follow_->setVisible(visible); }

}  // namespace zentrik::gui
