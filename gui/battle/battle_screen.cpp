/*
 * Builds the battle screen once, in the constructor. On one side a vertical splitter holds the
 * arena stack (the 2D view or the 3D note) above the hidden debugger. On the other, a fixed-width
 * side panel holds the caption, click count, speed slider, button grid, debug values, follow view
 * and summary button. The statistics box is a child of the view and floats over it;
 * placeStatistics() places it whenever it is shown, its text changes or the screen resizes.
 * prepare() resets the screen for each battle, and the remaining methods set or read single parts.
 * WrappingButton draws its own wrapped caption and reports a height that suits its width.
 */
#include "battle/battle_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include "battle/battle_view.h"
#include "battle/follow_view.h"
#include "debugger/debugger_panel.h"
#include "language/debug_output.h"
#include "shell/interface_look.h"
#include "shell/keyboard_play.h"
#include "widgets/elided_label.h"
#include "widgets/fitted_label.h"
#include "widgets/screen_panel.h"

namespace zentrik::gui {

namespace {

// The five debug rows, in the same order as the fields setDebugPanel() reads; debugLabel() finds a
// value label by these titles.
constexpr std::array<const char*, 5> kDebugTitles = {"Routine", "Command", "Random", "Shield", "Scan"};

// The panel beside the arena keeps one width whatever it shows, so the arena
// never changes size during a battle.
constexpr int kSidePanelWidth = 340;

// The captions wrap rather than being cut at the narrow panel's edges ("Pause
// music" lost the sides of its first and last letters).
QPushButton* controlButton(const QString& caption, const QString& tip, QWidget* parent) {
    auto* button = new WrappingButton(caption, parent);
    button->setToolTip(tip);
    // Keys reach it; a click leaves the focus where it was (on the arena).
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets layouts ask heightForWidth(), so a narrow button grows taller instead
    // of cutting its caption.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The hints use fixed widths of 200 and 100 pixels, each with the height the caption needs at that
// width.
QSize WrappingButton::sizeHint() const { return QSize(200, heightForWidth(200)); }
QSize WrappingButton::minimumSizeHint() const { return QSize(100, heightForWidth(100)); }

int WrappingButton::heightForWidth(int width) const {
    // The text is measured in the width less 24 pixels, but never less than 10, inside an
    // arbitrary tall box, and 24 pixels are added to the wrapped height. Example: at width 100 the
    // caption wraps within 76 pixels, and the button asks for that text height plus 24.
    const QRect area = fontMetrics().boundingRect(QRect(0, 0, std::max(10, width - 24), 1000),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    return area.height() + 24;
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the frame, so the caption is not drawn twice; the text is drawn next,
    // with word wrap, inside a 12 by 8 pixel inset.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(palette().color(QPalette::ButtonText));
    // TextShowMnemonic underlines the letter after "&", as in "&Sound on".
    p.drawText(rect().adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

BattleScreen::BattleScreen(const Pictures& pictures, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    // The arena, or in the 3D mode a note that the battle is calculated elsewhere.
    arena_ = new QStackedWidget(this);
    // Page 0 is the 2D view and page 1 the note, and prepare() depends on this order.
    view_ = new BattleView(pictures, arena_);
    view_->setAccessibleName("Arena");
    view_->setAccessibleDescription("Press F2 to hear the state of the battle.");
    markFirstFocus(view_);
    arena_->addWidget(view_);
    auto* note = new QLabel("The battle is calculated for the 3D viewer.", arena_);
    note->setAlignment(Qt::AlignCenter);
    note->setObjectName("subheading");
    arena_->addWidget(note);
    // The debugger folds out under the arena, which keeps the whole width.
    arenaAndDebugger_ = new QSplitter(Qt::Vertical, this);
    // Neither the arena nor the debugger can be dragged down to nothing.
    arenaAndDebugger_->setChildrenCollapsible(false);
    arenaAndDebugger_->addWidget(arena_);
    debugger_ = new DebuggerPanel(arenaAndDebugger_);
    debugger_->hide();
    arenaAndDebugger_->addWidget(debugger_);
    layout->addWidget(arenaAndDebugger_, 1);

    // The box is a child of the view, so it sits over or under the drawn arena and takes no space
    // in the layout.
    statistics_ = new QPlainTextEdit(view_);
    statistics_->setReadOnly(true);
    statistics_->setObjectName("stats");
    statistics_->setAccessibleName("Statistics");
    statistics_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // It takes no focus and shows no scroll bars, because placeStatistics() makes it exactly as
    // tall as its lines.
    statistics_->setFocusPolicy(Qt::NoFocus);
    statistics_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statistics_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statistics_->hide();

    auto* side = new ScreenPanel("Processing battle simulation", this);
    side_ = side;
    side->headingLabel()->setWordWrap(true);
    side->headingLabel()->setStyleSheet(QString("font-size: %1px; letter-spacing: 1px;").arg(theme::scaled(19)));
    side->setFixedWidth(theme::scaled(kSidePanelWidth));
    auto* body = side->body();
    caption_ = new ElidedLabel(side);
    caption_->setObjectName("caption");
    body->addWidget(caption_);
    // The longest count a battle reaches, "Click:  5000", fits at every text size.
    clickLabel_ = new FittedLabel("Click:  0", "Click:  5000", side);
    clickLabel_->setObjectName("clickCount");
    body->addWidget(clickLabel_);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(captionLabel("Speed", side));
    speed_ = new QSlider(Qt::Horizontal, side);
    speed_->setRange(0, 10);
    speed_->setPageStep(1);
    speed_->setValue(3);  // a pace the eye can follow in 2D; 0 runs flat out
    speed_->setToolTip("Slows the battle down: 0 runs it as fast as the machine can.");
    speed_->setFocusPolicy(Qt::TabFocus);
    speed_->setAccessibleName("Speed");
    speedRow->addWidget(speed_, 1);
    body->addLayout(speedRow);

    auto* buttons = new QGridLayout;
    cancel_ = controlButton("&Cancel battle", "End the battle after this click.", side);
    sound_ = controlButton("&Sound on", "Switch the battle's sound effects.", side);
    music_ = controlButton("Pause &music", "Pause or resume the music.", side);
    names_ = controlButton("&Names on", "Show the tanks' names and figures on the arena.", side);
    stats_ = controlButton("S&tatistics", "Show every tank's figures.", side);
    followButton_ = controlButton("&Follow Cam", "Follow one tank in a close view.", side);
    debuggerButton_ = controlButton("&Debugger",
                                    "Show or hide the debugger under the arena: breakpoints, stepping "
                                    "and every tank's values.",
                                    side);
    debuggerButton_->setObjectName("panelToggle");
    debuggerButton_->setCheckable(true);
    buttons->addWidget(cancel_, 0, 0, 1, 2);
    buttons->addWidget(sound_, 1, 0);
    buttons->addWidget(music_, 1, 1);
    buttons->addWidget(names_, 2, 0);
    buttons->addWidget(stats_, 2, 1);
    buttons->addWidget(followButton_, 3, 0);
    buttons->addWidget(debuggerButton_, 3, 1);
    body->addLayout(buttons);

    debugPanel_ = new QWidget(side);
    auto* debug = new QGridLayout(debugPanel_);
    debug->setContentsMargins(0, 4, 0, 4);
    debug->addWidget(sectionLabel("Debug Data", debugPanel_), 0, 0, 1, 2);
    // Row 0 holds the heading, and rows 1 to 5 hold each title with its value label; column 1
    // takes the spare width.
    for (std::size_t i = 0; i < kDebugTitles.size(); ++i) {
        debug->addWidget(captionLabel(kDebugTitles[i], debugPanel_), static_cast<int>(i) + 1, 0);
        debugValues_[i] = new ElidedLabel(debugPanel_);
        debugValues_[i]->setObjectName("fixed");
        debug->addWidget(debugValues_[i], static_cast<int>(i) + 1, 1);
    }
    debug->setColumnStretch(1, 1);
    debugPanel_->hide();
    body->addWidget(debugPanel_);

    follow_ = new FollowView(*view_, side);
    follow_->hide();
    body->addWidget(follow_);
    body->addStretch(1);

    summary_ = new WrappingButton("Battle complete, click here to see summary", side);
    summary_->setCursor(Qt::PointingHandCursor);
    summary_->setStyleSheet(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7a5410, stop:1 #3a2606);"
        " border: 2px solid #ffb838; border-radius: 8px; color: #fff2d8; font-weight: bold; padding: 6px; }"
        "QPushButton:hover { border-color: #ffe0a0; }");
    summary_->hide();
    // The battle's end is the one thing left to do: keys go there.
    focusWhenShown(summary_);
    body->addWidget(summary_);
    markEscapeButton(cancel_);
    layout->addWidget(side);
}

void BattleScreen::prepare(bool mode3D) {
    // In 3D the note page is shown, the buttons that act on the 2D picture are disabled, and the
    // debugger is closed. In both modes the summary, statistics and follow view start hidden.
    arena_->setCurrentIndex(mode3D ? 1 : 0);
    for (QPushButton* b : {names_, stats_, followButton_, debuggerButton_}) b->setEnabled(!mode3D);
    if (mode3D) showDebugger(false);
    summary_->hide();
    showStatistics(false);
    showFollowView(false);
    speed_->show();
}

void BattleScreen::setCaption(const QString& text) { caption_->setText(text); }
QString BattleScreen::caption() const { return caption_->text(); }
// Only surrounding spaces are trimmed; the spacing inside the text stays.
void BattleScreen::setClickLabel(const QString& text) { clickLabel_->setText(text.trimmed()); }
QString BattleScreen::clickLabel() const { return clickLabel_->text(); }
void BattleScreen::showDebugPanel(bool visible) { debugPanel_->setVisible(visible); }
// isHidden() is used rather than isVisible(), so the answer holds even while the screen itself is
// not on display; the same applies to statisticsShown() and debuggerShown().
bool BattleScreen::debugPanelShown() const { return !debugPanel_->isHidden(); }

void BattleScreen::setDebugPanel(const DebugPanel& panel) {
    // The order matches kDebugTitles, so row i shows field i.
    const std::array<const std::string*, 5> values = {&panel.routine, &panel.command, &panel.random, &panel.shield,
                                                      &panel.scan};
    for (std::size_t i = 0; i < values.size(); ++i) {
        debugValues_[i]->setText(QString::fromStdString(*values[i]));
    }
}

QString BattleScreen::debugValue(const QString& title) const {
    const ElidedLabel* label = debugLabel(title);
    return label ? label->text() : QString();
}

QString BattleScreen::debugValueShown(const QString& title) const {
    const ElidedLabel* label = debugLabel(title);
    return label ? label->shownText() : QString();
}

// An unknown title gives null, and the two callers then return an empty string.
const ElidedLabel* BattleScreen::debugLabel(const QString& title) const {
    for (std::size_t i = 0; i < kDebugTitles.size(); ++i)
        if (title == kDebugTitles[i]) return debugValues_[i];
    return nullptr;
}

void BattleScreen::showStatistics(bool visible) {
    statistics_->setVisible(visible);
    placeStatistics();
}

// The statistics sit under the arena when there is room there, otherwise
// over its lower left corner; they are as tall as their lines.
void BattleScreen::placeStatistics() {
    if (statistics_->isHidden()) return;
    // The arena's full rectangle in widget coordinates, which moves and scales with the view.
    const QRectF arena = view_->toWidget(QRectF(0, 0, BattleView::kArenaWidth, BattleView::kArenaHeight));
    const QFontMetrics metrics = statistics_->fontMetrics();
    // The line count is the number of newlines plus one; the extra 16 pixels cover the frame and
    // margins.
    const int lines = static_cast<int>(statistics_->toPlainText().count('\n')) + 1;
    const int height = metrics.lineSpacing() * lines + 16;
    // Wide enough for 61 digit characters plus 24 pixels, but never wider than the arena less 16.
    const int width = std::min(int(arena.width()) - 16, metrics.horizontalAdvance(QString(61, '0')) + 24);
    // Example: the view is 600 high, the arena bottom is at 450, and there are 10 lines of 15
    // pixels, so height is 166. Going below needs 174 pixels but only 150 remain, so the box goes
    // over the arena, with top 276, bottom 8 above the arena's bottom, and 8 in from its left.
    const bool below = view_->height() - arena.bottom() >= height + 8;
    const int top = below ? int(arena.bottom()) + 8 : int(arena.bottom()) - height - 8;
    statistics_->setGeometry(QRect(int(arena.left()) + (below ? 0 : 8), top, width, height));
}

bool BattleScreen::statisticsShown() const { return !statistics_->isHidden(); }

void BattleScreen::setStatistics(const QString& text) {
    // Identical text is skipped, so repeated updates neither reset the box nor place it again.
    if (statistics_->toPlainText() == text) return;
    statistics_->setPlainText(text);
    placeStatistics();
}

void BattleScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeStatistics();
}

void BattleScreen::showFollowView(bool visible) { follow_->setVisible(visible); }

void BattleScreen::showDebugger(bool visible) {
    const bool first = visible && !debuggerShownOnce_;
    debugger_->setVisible(visible);
    // The toggle button's checked state follows the panel, so calls from code and presses of the
    // button agree.
    debuggerButton_->setChecked(visible);
    if (!first) return;
    // Arena and debugger share the height; after this the player's own split stays.
    debuggerShownOnce_ = true;
    const int height = arenaAndDebugger_->height();
    arenaAndDebugger_->setSizes({height / 2, height / 2});
}

bool BattleScreen::debuggerShown() const { return !debugger_->isHidden(); }

}  // namespace zentrik::gui
