/*
 * Builds the viewer's window and ties the replay to its views. openFile reads a script into a
 * ScriptModel and resets Playback. From then on Playback's stepChanged signal drives
 * onStepChanged, which keeps the battle before and after the current click in before_ and after_,
 * and its moved signal drives showMoment, which builds a Scene from both states and the playback
 * phase and hands it to the arena view. The unit table, event log and timeline are refreshed when
 * the PanelPacer calls showPanels. Buttons, menus and keys all end in Playback or the view's
 * camera, and "Debug from click" hands the card beside the script and the click on show to the
 * game through startGame_.
 */
#include "main_window.h"

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "arena_pictures.h"
#include "arena_view.h"
#include "battle_state_text.h"
#include "event_log.h"
#include "gl_arena_view.h"
#include "painter_arena_view.h"
#include "panel_pacer.h"
#include "playback.h"
#include "script_file.h"
#include "shell/file_dialog.h"
#include "shell/theme.h"
#include "timeline.h"
#include "unit_panel.h"
#include "web_page_export.h"

namespace zentq3d {

namespace {

// Speeds offered, in clicks a second. setSpeed picks the nearest entry, and the Faster and Slower
// keys move one entry along, stopping at either end.
constexpr double kSpeeds[] = {0.5, 1, 2, 4, 6, 10, 20, 50, 100, 250};

// The style's transport picture in the theme's light ink, to stand out on its dark buttons.
QIcon inked(QStyle::StandardPixmap which) {
    // SourceIn keeps the pixmap's own transparency and paints every visible pixel the one colour,
    // so the style's shape survives in the new ink.
    QPixmap picture = QApplication::style()->standardIcon(which).pixmap(36, 36);
    QPainter ink(&picture);
    ink.setCompositionMode(QPainter::CompositionMode_SourceIn);
    ink.fillRect(picture.rect(), QColor(214, 232, 244));
    ink.end();
    return QIcon(picture);
}

QToolButton* button(QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton;
    b->setIcon(inked(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    b->setObjectName("transport");
    // A picture alone says nothing to a screen reader: the tip without its key does.
    b->setAccessibleName(tip.section(" (", 0, 0));
    return b;
}

QToolButton* toggle(const QString& text, const QString& tip) {
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    return b;
}

}  // namespace

MainWindow::MainWindow(bool useOpenGl, QWidget* parent)
    : QMainWindow(parent),
      playback_(new Playback(this)),
      timeline_(new Timeline),
      units_(new UnitPanel),
      log_(new EventLog),
      panels_(new PanelPacer([this] { showPanels(); }, this)),
      frames_([this](double fps) {
          // Reporting is off unless asked for. Pass times are printed only when the view hands
          // back any.
          if (!reportFps_) return;
          std::fprintf(stderr, "zentq3d: %.1f frames a second\n", fps);
          const QString passes = view_->takePassTimes();
          if (!passes.isEmpty()) std::fprintf(stderr, "zentq3d: a frame: %s\n", qPrintable(passes));
      }),
      gameDirectory_(QCoreApplication::applicationDirPath()),
      startGame_([](const GameLaunch& launch) { return QProcess::startDetached(launch.program, launch.arguments); }) {
    setWindowTitle(tr("Zentrik 3D Battle Viewer"));
    // The game's theme, with the replay's controls and table kept compact so
    // that the arena has most of a 1280-pixel screen.
    setStyleSheet(zentrik::gui::theme::windowStyleSheet(zentrik::gui::theme::kWindowFontPixels) +
                  "QToolButton#transport { padding: 2px 3px; } QTableView { font-size: 12px; }"
                  " QHeaderView::section { padding: 2px 3px; font-size: 12px; }");
    // The clock runs from here, and showMoment passes its seconds to the scene.
    clock_.start();
    // The view is chosen once. Everything else in the window talks to it through the ArenaView
    // interface, so either kind can stand here.
    if (useOpenGl) view_ = std::make_unique<GlArenaView>();
    else view_ = std::make_unique<PainterArenaView>();

    auto* side = new QSplitter(Qt::Vertical);
    side->addWidget(units_);
    side->addWidget(log_);
    // When the side column grows, the extra height goes to the event log rather than the unit
    // table.
    side->setStretchFactor(1, 1);
    auto* main = new QSplitter(Qt::Horizontal);
    auto* centre = new QWidget;
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(2);
    view_->widget()->setAccessibleName(tr("Arena"));
    view_->widget()->setAccessibleDescription(tr("Press F2 to hear the state of the battle."));
    centreLayout->addWidget(view_->widget(), 1);
    centreLayout->addWidget(timeline_);
    auto* controls = new QWidget;
    centreLayout->addWidget(controls);
    main->addWidget(centre);
    main->addWidget(side);
    // Extra width goes to the arena; 900 and 380 are only the starting widths.
    main->setStretchFactor(0, 1);
    main->setSizes({900, 380});
    setCentralWidget(main);
    status_ = new QLabel;
    statusBar()->addWidget(status_, 1);

    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(6, 0, 6, 4);
    buildControls(row);
    buildMenus();

    // moved redraws the arena for each movement within a click, while stepChanged fetches the
    // battle states for a new click.
    connect(playback_, &Playback::moved, this, &MainWindow::showMoment);
    connect(playback_, &Playback::stepChanged, this, &MainWindow::onStepChanged);
    // Each frame the view draws is counted; frames_ then calls the lambda above with the rate.
    view_->setFrameListener([this] { frames_.frameDrawn(); });
    connect(playback_, &Playback::playingChanged, this, [this](bool playing) {
        frames_.playingChanged(playing);
        playButton_->setIcon(inked(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    });
    connect(timeline_, &Timeline::seekRequested, playback_, &Playback::seek);
    connect(log_, &EventLog::seekRequested, playback_, &Playback::seek);
    // The pick is redrawn at once, so following and highlighting show the new unit.
    connect(units_, &UnitPanel::unitSelected, this, [this](int unit) {
        selected_ = unit;
        showMoment();
    });
    // Before any file is open, showMoment uses this status text as the caption of the empty arena.
    say(tr("Open a battle script to replay it."));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls(QHBoxLayout* row) {
    auto* first = button(QStyle::SP_MediaSkipBackward, tr("To the start (Home)"));
    auto* back = button(QStyle::SP_MediaSeekBackward, tr("One click back (Left)"));
    playButton_ = button(QStyle::SP_MediaPlay, tr("Play or pause (Space)"));
    auto* forward = button(QStyle::SP_MediaSeekForward, tr("One click on (Right)"));
    auto* last = button(QStyle::SP_MediaSkipForward, tr("To the end (End)"));
    connect(first, &QToolButton::clicked, this, [this] { playback_->seek(0); });
    connect(back, &QToolButton::clicked, playback_, &Playback::stepBack);
    connect(playButton_, &QToolButton::clicked, playback_, &Playback::togglePlaying);
    connect(forward, &QToolButton::clicked, playback_, &Playback::stepForward);
    connect(last, &QToolButton::clicked, this, [this] { playback_->seek(playback_->lastStep()); });
    for (QToolButton* b : {first, back, playButton_, forward, last}) row->addWidget(b);

    speed_ = new QComboBox;
    speed_->setToolTip(tr("Clicks a second"));
    speed_->setAccessibleName(tr("Speed"));
    // Each item carries its number as data, shown as a label such as "0.5/s".
    for (double s : kSpeeds) speed_->addItem(tr("%1/s").arg(s), s);
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this](int index) { playback_->setSpeed(speed_->itemData(index).toDouble()); });
    row->addWidget(speed_);
    clickLabel_ = new QLabel;
    clickLabel_->setMinimumWidth(80);
    clickLabel_->setAlignment(Qt::AlignCenter);
    row->addWidget(clickLabel_);
    row->addStretch(1);

    auto* next = new QToolButton;
    next->setText(tr("Next event"));
    next->setToolTip(tr("The next thing the picked unit does, past its moves, turns and scans (N)"));
    connect(next, &QToolButton::clicked, this, &MainWindow::nextEvent);
    row->addWidget(next);
    topButton_ = toggle(tr("Top-down"), tr("Look straight down on the arena (T)"));
    connect(topButton_, &QToolButton::toggled, this, &MainWindow::setTopDown);
    row->addWidget(topButton_);
    followButton_ = toggle(tr("Follow"), tr("Keep the picked unit in the middle (F)"));
    connect(followButton_, &QToolButton::toggled, this, &MainWindow::setFollowing);
    row->addWidget(followButton_);
    // The start speed is 6 clicks a second, which is an exact entry in kSpeeds.
    setSpeed(6);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &MainWindow::openDialog);
    file->addAction(tr("Save &picture..."), QKeySequence::Save, this, [this] {
        const std::optional<QString> path =
            zentrik::gui::chooseFileToSave(this, tr("Save picture"), "battle.png", tr("Pictures (*.png)"), "png");
        // The whole window is saved, not just the arena, and the outcome is shown in the status
        // bar.
        if (path) say(picture(false).save(*path) ? tr("Saved %1").arg(*path) : tr("Could not save %1").arg(*path));
    });
    file->addAction(tr("Export as &web page..."), this, [this] {
        // An empty answer from the export means there is nothing to report.
        const QString done = exportWebPage(this, windowFilePath());
        if (!done.isEmpty()) say(done);
    });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* play = menuBar()->addMenu(tr("&Replay"));
    debugAction_ = play->addAction(tr("Debug from click 0"), QKeySequence(Qt::CTRL | Qt::Key_D), this,
                                   &MainWindow::debugFromClick);
    // Stays disabled until showDebugAction finds a card beside an open script.
    debugAction_->setEnabled(false);
    play->addSeparator();
    play->addAction(tr("Play / pause"), QKeySequence(Qt::Key_Space), playback_, &Playback::togglePlaying);
    play->addAction(tr("One click on"), QKeySequence(Qt::Key_Right), playback_, &Playback::stepForward);
    play->addAction(tr("One click back"), QKeySequence(Qt::Key_Left), playback_, &Playback::stepBack);
    play->addAction(tr("To the start"), QKeySequence(Qt::Key_Home), this, [this] { playback_->seek(0); });
    play->addAction(tr("To the end"), QKeySequence(Qt::Key_End), this, [this] { playback_->seek(playback_->lastStep()); });
    play->addAction(tr("Next event of the picked unit"), QKeySequence(Qt::Key_N), this, &MainWindow::nextEvent);
    play->addAction(tr("Faster"), QKeySequence(Qt::Key_Plus), this,
                    [this] { speed_->setCurrentIndex(std::min(speed_->currentIndex() + 1, speed_->count() - 1)); });
    play->addAction(tr("Slower"), QKeySequence(Qt::Key_Minus), this,
                    [this] { speed_->setCurrentIndex(std::max(speed_->currentIndex() - 1, 0)); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // These keys toggle the buttons. Each button's toggled signal then calls setTopDown or
    // setFollowing, so the button and the view never disagree.
    view->addAction(tr("Top-down"), QKeySequence(Qt::Key_T), this, [this] { topButton_->toggle(); });
    view->addAction(tr("Follow the picked unit"), QKeySequence(Qt::Key_F), this, [this] { followButton_->toggle(); });
    view->addAction(tr("Names"), QKeySequence(Qt::Key_L), this, [this] {
        // The flag is read when the next scene is built, so the scene is redrawn straight away.
        labels_ = !labels_;
        showMoment();
    });
    view->addAction(tr("Describe the battle"), QKeySequence(Qt::Key_F2), this, &MainWindow::describeBattle);
    view->addAction(tr("Fit the arena"), QKeySequence(Qt::Key_R), this, [this] {
        setFollowing(false);
        view_->camera().reset();
        showMoment();
    });
}

void MainWindow::say(const QString& text) {
    status_->setText(text);
    // The tooltip keeps the full text for when the label is too narrow to show it.
    status_->setToolTip(text);
}

QString MainWindow::statusText() const { return status_->text(); }

QString MainWindow::describeBattle() {
    // Before a battle is loaded there is nothing to describe.
    if (!after_) return QString();
    const QString text = describeReplayState(*after_, model_.names(), model_.damageLimit());
    view_->widget()->setAccessibleDescription(text);
    // The screen reader learns of the new description (the widget does not tell it).
    QAccessibleEvent told(view_->widget(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&told);
    // The status bar is one line, so line breaks become spaces there, while the returned and
    // accessible text keep them.
    say(QString(text).replace('\n', ' '));
    return text;
}

void MainWindow::openDialog() {
    const std::optional<QString> path =
        zentrik::gui::chooseFileToOpen(this, tr("Open a battle"), QFileInfo(windowFilePath()).path(),
                                       tr("Battle scripts and recordings (*.dat *.r3d);;All files (*)"));
    if (path) openFile(*path);
}

bool MainWindow::openFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Nothing to play: the reason goes to the status bar, and over the arena when it is empty.
    const auto refuse = [this](const QString& why) {
        say(why);
        // The arena is redrawn only when no playable battle is held, so a failed open leaves a
        // battle already on show untouched, and an empty arena shows the reason as its caption.
        if (!model_.playable()) showMoment();
        return false;
    };
    ScriptFile file = readScriptFile(path);
    if (!file.error.isEmpty()) return refuse(file.error);
    ScriptModel loaded =
        ScriptModel::fromText(std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())));
    // Dropping the raw bytes right after parsing keeps only one copy of the file in memory.
    file.bytes = QByteArray();  // the model holds the records in its own, smaller form
    if (!loaded.playable()) return refuse(tr("\"%1\": %2").arg(name, QString::fromStdString(loaded.problem())));
    // The old model is replaced only after the new one proves playable. A failure above keeps the
    // previous battle intact.
    model_ = std::move(loaded);
    card_ = cardBeside(path);
    setWindowFilePath(path);
    setWindowTitle(tr("%1 - Zentrik 3D Battle Viewer").arg(name));
    // Unit numbers belong to the old battle, so the pick is cleared.
    selected_ = -1;
    timeline_->setModel(&model_);
    units_->setModel(&model_);
    log_->setModel(&model_);
    const std::string problem = model_.problem();
    const int units = model_.header().unitCount;
    QString summary = tr("%1: %2 clicks, %3 units, arena %4.")
                          .arg(name)
                          .arg(model_.clickCount())
                          .arg(units)
                          .arg(QString::fromStdString(model_.header().mapFile));
    // A playable model can still carry a problem, which is appended to the summary.
    if (!problem.empty()) summary += " " + QString::fromStdString(problem);
    say(summary);
    // Ground pictures are looked for beside the program and beside the script.
    pictures_ = findArenaPictures(model_.header(), {QCoreApplication::applicationDirPath(), QFileInfo(path).path()});
    // Both states are dropped, so onStepChanged(0) rebuilds them from the new model instead of
    // stepping a state of the old one.
    before_.reset();
    after_.reset();
    playback_->reset(model_.lastStep());
    onStepChanged(0);
    return true;
}

void MainWindow::onStepChanged(int step) {
    if (!model_.playable()) return;
    // Playing goes a click at a time: the battle after the last one is at hand.
    if (after_ && after_->click() + 1 == step && step <= model_.clickCount()) {
        before_ = after_;
        model_.replayStep(*after_, step);
    } else {
        before_ = model_.stateAt(step - 1);
        after_ = model_.stateAt(step);
    }
    // The click under the arena keeps step with the arena's caption; the tables may lag a little.
    clickLabel_->setText(QString::fromStdString(model_.stepLabel(step)));
    // Tells the pacer whether this click can be followed by a reader: either the replay is
    // standing, or it plays no faster than kFollowableSpeed.
    panels_->clickShown(!playback_->playing() || playback_->speed() <= Playback::kFollowableSpeed);
    showMoment();
}

void MainWindow::showPanels() {
    // Before a battle is loaded the panels keep what they show.
    if (!after_) return;
    const int step = playback_->step();
    timeline_->setStep(step);
    units_->showState(*after_);
    log_->showStep(step);
    showDebugAction();
}

QString MainWindow::clickShown() const { return clickLabel_->text(); }

// Steps past the last click hand over the last click, e.g. step 101 of a 100-click battle gives
// 100.
int MainWindow::clickOnShow() const { return std::min(playback_->step(), model_.clickCount()); }

void MainWindow::setGame(const QString& directory, GameStarter start) {
    gameDirectory_ = directory;
    startGame_ = std::move(start);
}

void MainWindow::showDebugAction() {
    // The action is enabled only when a card was found beside the script. Its label and tip always
    // name the click on show.
    debugAction_->setEnabled(card_.has_value());
    debugAction_->setText(tr("Debug from click %1").arg(clickOnShow()));
    debugAction_->setToolTip(card_ ? tr("Play this battle again in the game and stand still at the end of click %1")
                                         .arg(clickOnShow())
                                   : tr("The script has no battle card beside it"));
}

void MainWindow::debugFromClick() {
    if (!card_) return;
    // Pausing keeps the click on show fixed while it is handed to the game.
    playback_->pause();
    const auto tell = [this](const QString& text) {
        say(text);
        auto* box = new QMessageBox(QMessageBox::Warning, tr("Debug from click %1").arg(clickOnShow()), text,
                                    QMessageBox::Ok, this);
        // open() shows the box without blocking, and the box deletes itself when it is closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    // A problem with the card or the game folder is reported without trying to start anything.
    if (const std::optional<QString> problem = cardProblem(*card_, gameDirectory_)) return tell(*problem);
    const GameLaunch launch = debugFromClickLaunch(gameDirectory_, *card_, clickOnShow());
    if (!startGame_(launch)) return tell(tr("The game could not be started: %1").arg(launch.program));
    say(tr("The game plays the battle again to click %1 and opens its debugger there.").arg(clickOnShow()));
}

void MainWindow::reportFrameRate(bool on, bool passTimes) {
    reportFps_ = on;
    view_->timePasses(passTimes);
}

void MainWindow::showMoment() {
    Moment m;
    m.step = playback_->step();
    m.phase = playback_->phase();
    // Tanks roll between cells and sights play out at any speed; only a
    // standing replay shows each click whole.
    m.summary = !playback_->playing();
    m.floorPicture = pictures_.floor;
    m.backdropPicture = pictures_.backdrop;
    m.selected = selected_;
    // The scene's clock is in seconds, e.g. 2500 ms elapsed gives 2.5.
    m.clock = static_cast<double>(clock_.elapsed()) / 1000.0;
    m.labels = labels_;
    m.topDown = view_->camera().topDown();
    // With no battle states, an empty scene is shown, with the status text as its caption.
    if (!before_ || !after_) {
        Scene empty;
        empty.caption = status_->text();
        view_->showScene(std::move(empty));
        return;
    }
    Scene scene = buildScene(model_, *before_, *after_, m);
    view_->camera().track(scene.focus, playback_->playing() ? 0.15f : 1.0f);
    view_->showScene(std::move(scene));
}

void MainWindow::showAsStarted() {
    // Without a window manager a maximised window keeps its size: take the
    // work area first, then ask to be maximised.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

void MainWindow::selectUnit(int unit) { units_->selectUnit(unit); }

void MainWindow::setTopDown(bool on) {
    // The button is set only when it differs. When its own toggle called this, the states already
    // match, so the signal does not come round again.
    if (topButton_->isChecked() != on) topButton_->setChecked(on);
    view_->camera().setTopDown(on);
    showMoment();
}

void MainWindow::setFollowing(bool on) {
    if (followButton_->isChecked() != on) followButton_->setChecked(on);
    view_->camera().setFollowing(on);
    // Following stays switched on without a unit, but the player is told to pick one.
    if (on && selected_ < 0) say(tr("Pick a unit in the table to follow it."));
    showMoment();
}

void MainWindow::setSpeed(double clicksPerSecond) {
    // Nearest entry wins, and a tie keeps the earlier entry because the test is strict. For
    // example 7 gives 6 (1 away, not 3), and 3 gives 2, since 2 and 4 are both 1 away.
    int best = 0;
    for (int i = 0; i < speed_->count(); ++i)
        if (std::abs(speed_->itemData(i).toDouble() - clicksPerSecond) <
            std::abs(speed_->itemData(best).toDouble() - clicksPerSecond))
            best = i;
    speed_->setCurrentIndex(best);
    // Set directly as well, because the combo box sends no signal when the index stays the same.
    playback_->setSpeed(speed_->itemData(best).toDouble());
}

void MainWindow::nextEvent() {
    if (!model_.playable()) return;
    if (selected_ < 0) {
        say(tr("Pick a unit in the table first."));
        return;
    }
    // selected_ is not negative here and is used as an index into the model's unit names.
    const QString name = QString::fromStdString(model_.names()[static_cast<std::size_t>(selected_)]);
    const int step = model_.nextEventStep(selected_, playback_->step());
    // A negative step means the unit has no later event.
    if (step < 0) {
        say(tr("%1 does nothing more after %2.").arg(name, QString::fromStdString(model_.stepLabel(playback_->step()))));
        return;
    }
    // Pausing first stops playing from carrying on past the event just found.
    playback_->pause();
    playback_->seek(step);
}

QImage MainWindow::picture(bool arenaOnly) {
    const QImage arena = view_->snapshot();
    if (arenaOnly) return arena;
    // Covers the window's widgets, menus and status bar.
    QImage whole = grab().toImage();
    // A grab of the window leaves out what the graphics card drew.
    if (view_->accelerated()) {
        QPainter p(&whole);
        // Pastes the arena's own snapshot over the view's rectangle, placed by the widget's
        // top-left corner in window coordinates.
        p.drawImage(QRect(view_->widget()->mapTo(this, QPoint(0, 0)), view_->widget()->size()), arena);
    }
    return whole;
}

}  // namespace zentq3d
