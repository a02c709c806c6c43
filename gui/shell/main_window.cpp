/*
 * Builds the frameless main window, which owns the session, the dialogs, sound and music and every
 * screen, and routes the screens' requests between them. The screens are the pages of one stacked
 * widget, added in the order of the Screen values, so show() and currentScreen() convert by a
 * cast. The guide, recorder, debug and ladder pages are overlays: they remember the page beneath
 * them and return to it. Battles run through a BattleController, whose signals choose the page to
 * show. Closing waits for a running battle to stop before finishProgramEnd shuts the sounds and
 * the other windows. placeScreens centres a panel of fixed proportions, scaled to the window, and
 * scales the theme's font with it.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>

#include "battle/battle_controller.h"
#include "battle/battle_news.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battle_window_3d.h"
#include "battle/qt_host.h"
#include "core/sound_codes.h"
#include "data/game_files.h"
#include "editor/editor_frame.h"
#include "ladder/ladder_screen.h"
#include "replay/battle_card.h"
#include "replay/battle_from_card.h"
#include "replay/recordings.h"
#include "replay/replay_page.h"
#include "replay/script_reader.h"
#include "screens/guide_screen.h"
#include "screens/recorder_screen.h"
#include "screens/summary_screen.h"
#include "screens/text_screen.h"
#include "screens/title_screen.h"
#include "setup/scenario_actions.h"
#include "setup/setup_screen.h"
#include "shell/announcer.h"
#include "shell/dialogs.h"
#include "shell/focus_ring.h"
#include "shell/game_session.h"
#include "shell/keyboard_play.h"
#include "shell/line_printer.h"
#include "shell/pictures.h"
#include "shell/theme.h"
#include "sound/effect_players.h"
#include "sound/music_player.h"
#include "util/file_name.h"
#include "util/text_file.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

namespace {

// A screen panel measures 12,015 x 8,175 twips, 15 twips to the pixel, at the smallest scale.
constexpr int kPanelWidth = 12015 / 15, kPanelHeight = 8175 / 15;
// Font size in pixels at scale 1; placeScreens multiplies it by the panel scale.
constexpr int kBaseFontPixels = 12;
// Height of the strip at the top kept for the caption and the window buttons; the pages start
// below it.
constexpr int kTopBar = 40;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Members are built in this order because the session takes the host by reference. dialogs_ points
// to the window's own dialogs until setDialogs replaces it.
MainWindow::MainWindow(std::filesystem::path home, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      home_(std::move(home)),
      pictures_(std::make_unique<Pictures>(home_)),
      host_(std::make_unique<QtHost>(home_)),
      session_(std::make_unique<GameSession>(home_, *host_)),
      ownDialogs_(std::make_unique<QtDialogs>(this)),
      dialogs_(ownDialogs_.get()) {
    setWindowTitle("Zentrik  (Ostrel) ");
    background_ = pictures_->pixmap("pictures/background.png");
    // dialogs_ is read at each call, so corrections raised after setDialogs go to the replacement
    // dialogs.
    session_->inform = [this](const std::string& text) { dialogs_->inform(qs(text)); };
    effects_ = new EffectPlayers(home_, this);
    music_ = new MusicPlayer(home_, this);

    caption_ = new QLabel(windowTitle(), this);
    caption_->setObjectName("caption");
    // The caption keeps following the window title, which battles and screens change.
    connect(this, &QWidget::windowTitleChanged, caption_, &QLabel::setText);
    windowButtons_ = new QWidget(this);
    auto* buttons = new QHBoxLayout(windowButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    // Each pair is an object name, which also names the picture file and is the key windowButton
    // looks up, and an accessible name.
    const std::pair<const char*, const char*> windowCommands[] = {
        {"minimise", "Minimise"}, {"maximise", "Maximise"}, {"close", "Close"}};
    for (const auto& [name, accessibleName] : windowCommands) {
        auto* button = new ImageButton(*pictures_, QString("pictures/window_%1.png").arg(name), QString(),
                                       ImageButton::Look::Picture, windowButtons_);
        button->setObjectName(name);
        button->setAccessibleName(accessibleName);
        button->setFixedSize(26, 26);
        // The window buttons take no focus, so Tab and the focus ring stay on the pages.
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
    }
    // windowButton finds each button by the object name set above, so these names must match the
    // table.
    connect(windowButton("minimise"), &ImageButton::clicked, this, &QWidget::showMinimized);
    connect(windowButton("maximise"), &ImageButton::clicked, this, &QWidget::showMaximized);
    connect(windowButton("close"), &ImageButton::clicked, this, &QWidget::close);

    pages_ = new QStackedWidget(this);
    title_ = new TitleScreen(*pictures_, kVersionText, pages_);
    setup_ = new SetupScreen(*session_, *pictures_, pages_);
    battle_ = new BattleScreen(*pictures_, pages_);
    summary_ = new SummaryScreen(*pictures_, pages_);
    guide_ = new GuideScreen(*pictures_, home_, pages_);
    recorder_ = new RecorderScreen(*pictures_, pages_);
    debug_ = new TextScreen(*pictures_, "DEBUG OUTPUT", pages_);
    ladder_ = new LadderScreen(*pictures_, home_, pages_);
    // The order of pages here is the one that show() and currentScreen() rely on when casting
    // Screen to and from the stack index.
    for (QWidget* page :
         std::initializer_list<QWidget*>{title_, setup_, battle_, summary_, guide_, recorder_, debug_, ladder_})
        pages_->addWidget(page);
    window3d_ = new BattleWindow3D(*pictures_, this);

    // The host gets the battle, dialogs, view, effects and windows before the controller that uses
    // it is built.
    host_->setBattle(session_->battle.get());
    host_->setDialogs(dialogs_);
    host_->setView(battle_->view());
    host_->setEffects(effects_);
    host_->setWindows(this, window3d_);
    host_->setSummaryButton(battle_->summaryButton());
    controller_ = new BattleController(*session_, *host_, *battle_, *summary_, *window3d_, *effects_, *music_, this);
    // Both objects are parented to the window, so they live as long as it does.
    new KeyboardPlay(this);
    new FocusRing(this);
    announcer_ = new Announcer(battle_);
    // The news source gives the battle only while the battle page is showing, and null otherwise.
    news_ = new BattleNews(
        [this]() -> const Battle* { return currentScreen() == Screen::Battle ? session_->battle.get() : nullptr; },
        *battle_->debugger(), *announcer_, this);
    // On request the arena is told in words: the click and every tank.
    onKeys(
        battle_, {Qt::Key_F2}, [this] { battle_->view()->setAccessibleDescription(news_->tellState()); },
        Qt::WidgetWithChildrenShortcut);

    connect(title_, &TitleScreen::setupRequested, this, &MainWindow::openSetup);
    connect(title_, &TitleScreen::editorRequested, this, &MainWindow::launchEditor);
    // The button sound is played before the window starts to close.
    connect(title_, &TitleScreen::exitRequested, this, [this] {
        sound(sound::kButton);
        close();
    });
    connect(setup_, &SetupScreen::soundRequested, this, &MainWindow::sound);
    connect(setup_, &SetupScreen::startRequested, this, &MainWindow::startBattle);
    connect(setup_, &SetupScreen::helpRequested, this, &MainWindow::openGuide);
    connect(setup_, &SetupScreen::summaryRequested, this, &MainWindow::showSummary);
    connect(setup_, &SetupScreen::debugRequested, this, &MainWindow::openDebug);
    connect(setup_, &SetupScreen::recorderRequested, this, &MainWindow::openRecorder);
    connect(setup_, &SetupScreen::backRequested, this, &MainWindow::backToTitle);
    connect(setup_, &SetupScreen::loadScenarioRequested, this, &MainWindow::loadScenario);
    connect(setup_, &SetupScreen::saveScenarioRequested, this, &MainWindow::saveScenario);
    connect(setup_, &SetupScreen::tournamentRequested, this, &MainWindow::runTournament);
    connect(setup_, &SetupScreen::ladderRequested, this, &MainWindow::openLadder);
    // The summary is not an overlay, so Back always leads to the setup screen rather than to the
    // page beneath.
    connect(summary_, &TextScreen::backRequested, this, [this] {
        sound(sound::kButton);
        show(Screen::Setup);
    });
    connect(summary_, &TextScreen::printRequested, this, [this] {
        sound(sound::kButton);
        printText("Battle Summary Printout ", *summary_);
    });
    connect(debug_, &TextScreen::backRequested, this, [this] {
        sound(sound::kButton);
        closeOverlay();
    });
    connect(debug_, &TextScreen::printRequested, this, [this] { printText("Debug Output Printout ", *debug_); });
    connect(guide_, &GuideScreen::entryChosen, this, [this] { sound(sound::kSelection); });
    connect(guide_, &GuideScreen::backRequested, this, [this] {
        sound(sound::kButton);
        closeOverlay();
        guide_->loadHold();
    });
    connect(recorder_, &RecorderScreen::saveRequested, this, &MainWindow::saveRecording);
    connect(recorder_, &RecorderScreen::replayRequested, this, &MainWindow::replayRecording);
    connect(recorder_, &RecorderScreen::exportRequested, this, &MainWindow::exportRecording);
    connect(recorder_, &RecorderScreen::debugRequested, this, &MainWindow::debugRecording);
    connect(recorder_, &RecorderScreen::deleteRequested, this, &MainWindow::deleteRecording);
    connect(recorder_, &RecorderScreen::nameTyped, this, [this] { sound(sound::kSelection); });
    // The settings are saved each time the recording name field loses the focus.
    connect(recorder_, &RecorderScreen::nameLeft, this, [this] { session_->saveSettings(); });
    connect(recorder_, &RecorderScreen::selectionChanged, this, &MainWindow::describeRecording);
    connect(ladder_, &LadderScreen::backRequested, this, [this] {
        sound(6);
        closeOverlay();
    });
    connect(recorder_, &RecorderScreen::backRequested, this, [this] {
        sound(sound::kButton);
        closeOverlay();
    });
    connect(controller_, &BattleController::battleScreenWanted, this, [this] { show(Screen::Battle); });
    connect(controller_, &BattleController::setupScreenWanted, this, [this] {
        // A battle that could not start leaves its loading caption behind.
        setWindowTitle("Zentrik");
        show(Screen::Setup);
    });
    connect(controller_, &BattleController::summaryScreenWanted, this, [this] {
        // The window itself is shown again as well as the summary page, in case it was hidden
        // while the battle ran.
        show(Screen::Summary);
        QWidget::show();
        setWindowTitle("Zentrik (Ostrel)");
    });
    // After a quit requested in closeEvent has finished, finishProgramEnd sets ended_, so the
    // close() that follows is accepted.
    connect(controller_, &BattleController::quitFinished, this, [this] {
        finishProgramEnd();
        close();
    });
    // Lays out the caption, the buttons and the pages for the window's first size.
    placeScreens();
}

// A battle still being stepped when the window goes is dropped with its
// controller, before the session that holds the battle.
MainWindow::~MainWindow() { delete controller_; }

// The host keeps its own pointer, so both are replaced together.
void MainWindow::setDialogs(Dialogs* dialogs) {
    dialogs_ = dialogs;
    host_->setDialogs(dialogs);
}

ImageButton* MainWindow::windowButton(const QString& name) const {
    return windowButtons_->findChild<ImageButton*>(name);
}

void MainWindow::sound(int number) { effects_->play(number); }

bool MainWindow::startUp() {
    QCoreApplication::processEvents();
    move(1, 1);
    ending_ = false;
    // If a start-up file cannot be read, the player is told why and false is returned before
    // anything is shown.
    if (const std::optional<std::string> error = session_->readStartupFiles()) {
        dialogs_->inform(qs("Zentrik cannot start: " + *error));
        return false;
    }
    effects_->closeAll();
    effects_->loadSounds();
    // A fresh run starts with no units and no battles counted.
    session_->battle->unitCount = 0;
    session_->battle->battleNumber = 0;
    setup_->setStartEnabled(false);
    music_->playTitleMusic(qs(session_->musicFile));
    guide_->fillContents();
    editorFromTitle_ = false;
    setup_->refreshAll();
    setup_->showMapPreview();
    session_->battle->redo = true;
    show(Screen::Title);
    // Without a window manager a maximised window keeps its size: fill the screen ourselves.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    // The keys come here from the start, also where no window manager hands them over.
    activateWindow();
    focusFirst(title_);
    setup_->fillMapList();
    return true;
}

MainWindow::Screen MainWindow::currentScreen() const { return static_cast<Screen>(pages_->currentIndex()); }

void MainWindow::show(Screen screen) {
    // The page is placed anew because the battle page gets a different geometry from the panel
    // pages.
    pages_->setCurrentIndex(static_cast<int>(screen));
    placeScreens();
    focusFirst(pages_->currentWidget());
}

void MainWindow::openSetup() {
    sound(sound::kButton);
    session_->musicFile = "hades.mid";
    music_->stopMusic();
    setWindowTitle("Zentrik");
    setup_->open();
    // While a battle runs, the shown page is left as it is; the setup is still opened and its
    // roster refreshed.
    if (!controller_->running()) show(Screen::Setup);
    setup_->refreshRoster();
}

void MainWindow::backToTitle() {
    effects_->closeAll();
    music_->stopMusic();
    show(Screen::Title);
    music_->playTitleMusic(qs(session_->musicFile));
}

void MainWindow::launchEditor() {
    sound(sound::kButton);
    // When the editor closes, this flag sends the player back to the title page if the editor was
    // opened from it, and to setup otherwise.
    editorFromTitle_ = true;
    session_->battle->redo = true;
    // Only one editor exists at a time. It deletes itself when closed, and its closed signal sets
    // editor_ back to null.
    if (!editor_) {
        editor_ = new EditorFrame(home_);
        editor_->setAttribute(Qt::WA_DeleteOnClose);
        editor_->setPrintFont(summary_->textBox()->font());
        connect(editor_, &EditorFrame::closed, this, [this] {
            editor_ = nullptr;
            // During the program's end, a closing editor must not bring the main window back.
            if (ending_) return;
            showMaximized();
            activateWindow();
            if (editorFromTitle_) editorFromTitle_ = false;
            else openSetup();
        });
        connect(editor_, &EditorFrame::programSaved, this, [this] {
            session_->battle->redo = true;
            setup_->open();
        });
    }
    editor_->setGeometry(geometry());
    const QListWidgetItem* selected = setup_->fileList()->currentItem();
    // When launch returns false, the main window is not hidden.
    if (!editor_->launch(selected ? selected->text() : QString())) return;  // an editor of the player's own
    hide();
}

void MainWindow::showSummary() { show(Screen::Summary); }

void MainWindow::openGuide() {
    // Each overlay remembers the page it was opened over, so that closeOverlay returns there.
    beneathOverlay_ = currentScreen();
    guide_->loadGuide();
    show(Screen::Guide);
}

void MainWindow::openRecorder() {
    beneathOverlay_ = currentScreen();
    refreshRecordings();
    // With nothing selected, the last battle's recording is preselected.
    if (recorder_->selected().isEmpty()) recorder_->select(kLastBattleFile);
    show(Screen::Recorder);
}

void MainWindow::openDebug() {
    beneathOverlay_ = currentScreen();
    debug_->setText(qs(session_->battle->debugOutput.text));
    show(Screen::Debug);
}

void MainWindow::openLadder() {
    sound(6);
    beneathOverlay_ = currentScreen();
    show(Screen::Ladder);
}

void MainWindow::closeOverlay() { show(beneathOverlay_); }

void MainWindow::startBattle() {
    // "ENTERING BATTLE SIMULATOR" after a tournament has been said once the next battle starts.
    setup_->setCaption({});
    controller_->start(setup_->tournamentBox()->isChecked());
}

bool MainWindow::debugFromCard(const std::filesystem::path& card, int click) {
    const Loaded<GameFiles> files = readGameFiles(session_->home);
    // A battle is built from the card only when the game files were read; otherwise their error is
    // passed on and shown.
    const Loaded<BattleFromCard> battle =
        files ? battleFromCard(card, *files) : Loaded<BattleFromCard>(files.error());
    if (!battle) {
        dialogs_->inform(QString::fromStdString(battle.error().text()));
        return false;
    }
    // The version note only informs; the debug run goes ahead after it.
    if (const std::optional<std::string> note = cardVersionNote(*battle)) dialogs_->inform(QString::fromStdString(*note));
    return controller_->debugFrom(battle->setup, battle->random(), click);
}

void MainWindow::loadScenario() {
    sound(sound::kButton);
    // A cancelled or failed load leaves the setup screen unchanged.
    if (!loadScenarioFile(*session_, *dialogs_)) return;
    sound(sound::kSelection);  // the scenario's map is chosen as in the map list
    setup_->refreshAll();
    setup_->fillMapList();
    setup_->showMapPreview();
    // Start is enabled because a loaded scenario is ready to fight.
    setup_->setStartEnabled(true);
}

void MainWindow::saveScenario() {
    sound(sound::kButton);
    // Setup is opened again only after a successful save.
    if (saveScenarioFile(*session_, *dialogs_)) openSetup();
}

void MainWindow::runTournament() {
    sound(sound::kButton);
    const std::optional<QString> answer = dialogs_->prompt("Tournament group size (2 to 10 tanks a battle):", "2");
    if (!answer) return;
    bool ok = false;
    const int group = answer->trimmed().toInt(&ok);
    // Anything that is not a whole number from 2 to 10, such as "11" or "two", fights no
    // tournament.
    if (!ok || group < 2 || group > 10) {
        dialogs_->inform("No tournament was fought: the group size must be a whole number from 2 to 10.");
        return;
    }
    // The tournament's settings count for its run, while the box shows off.
    setup_->tournamentBox()->setChecked(false);
    controller_->tournament(group, [this](const QString& caption) { setup_->setCaption(caption); });
    // The box is ticked again after tournament() returns, and the roster is refreshed to show its
    // result.
    setup_->tournamentBox()->setChecked(true);
    setup_->refreshRoster();
}

void MainWindow::printText(const QString& headingStart, const TextScreen& screen) {
    QPrinter printer;
    // A cancelled printer choice prints nothing; printLines' result is not reported to the player.
    if (!dialogs_->choosePrinter(printer)) return;
    printLines(printer, home_, headingStart, screen.text(), screen.textBox()->font());
}

void MainWindow::refreshRecordings() {
    QStringList names;
    // The list is rebuilt from the program directory on every call, so saves and deletions show
    // up.
    for (const std::string& name : listRecordings(home_)) names << qs(name);
    recorder_->setRecordings(names);
}

void MainWindow::describeRecording(const QString& recording) {
    // Only a recording of the program directory is described, whatever name the list was given.
    const std::optional<std::string> text =
        isPlainFileName(recording.toStdString()) ? readTextFile(home_ / recording.toStdString()) : std::nullopt;
    if (!text) {
        recorder_->setDetails(QString());
        return;
    }
    const BattleScript script = readBattleScript(*text);
    // The click count comes from the last 'T'/'C' event's py value; a script without such an event
    // shows 0 clicks.
    long clicks = 0;
    for (const ScriptEvent& e : script.events)
        if (e.type == 'T' && e.action == 'C') clicks = e.py;
    QStringList tanks;
    // At most 10 slots are listed, even if the header's unit count is higher.
    for (int slot = 0; slot < script.header.unitCount && slot < 10; ++slot)
        tanks << qs(script.header.names[static_cast<std::size_t>(slot)]).toHtmlEscaped();
    const QFileInfo file(QString::fromStdString((home_ / recording.toStdString()).string()));
    // Every name is HTML-escaped because the details are shown as rich text.
    recorder_->setDetails(QString("<b>%1</b><br>Arena: %2<br>Clicks: %3<br>Recorded %4<br><br>%5")
                              .arg(recording.toHtmlEscaped(), qs(script.header.mapFile).toHtmlEscaped())
                              .arg(clicks)
                              .arg(QLocale().toString(file.lastModified(), QLocale::ShortFormat), tanks.join("<br>")));
}

void MainWindow::saveRecording() {
    sound(sound::kButton);
    // The cleaned name is written back into the field, so the player sees the name the file is
    // saved under.
    const QString cleaned = qs(cleanRecordingName(recorder_->nameField()->text().toStdString()));
    recorder_->nameField()->setText(cleaned);
    saveLastBattle(home_, cleaned.toStdString());
    refreshRecordings();
    // The saved recording is selected by its cleaned name plus ".r3d".
    recorder_->select(cleaned + ".r3d");
}

void MainWindow::replayRecording(const QString& recording) {
    sound(sound::kSelection);
    QWidget::show();
    // The viewer program is started only when prepareReplay succeeds.
    if (prepareReplay(home_, recording.toStdString()))
        startViewerProgram(home_, (home_ / kBattleScriptFile).string());
}

void MainWindow::debugRecording(const QString& recording) {
    sound(sound::kButton);
    const std::string file = recording.toStdString();
    // Names that are not plain file names are ignored without a message.
    if (!isPlainFileName(file)) return;
    const std::filesystem::path card = battleCardPath(home_ / file);
    if (!std::filesystem::exists(card)) {
        dialogs_->inform(recording + " has no battle card beside it, so it cannot be played again.");
        return;
    }
    const std::optional<QString> answer = dialogs_->prompt("Debug from the end of click (0: from the start):", "1");
    if (!answer) return;
    bool whole = false;
    const int click = answer->trimmed().toInt(&whole);
    // Inputs such as "-1" or "2.5" are refused; 0 debugs from the start.
    if (!whole || click < 0) {
        dialogs_->inform("Nothing was played: the click must be a whole number, 0 or more.");
        return;
    }
    debugFromCard(card, click);
}

void MainWindow::exportRecording(const QString& recording) {
    sound(sound::kButton);
    const std::string file = recording.toStdString();
    if (!isPlainFileName(file)) return;
    // For "duel.r3d" the title is "duel", and the proposed page is duel.html in the program
    // directory.
    const QString title = QFileInfo(recording).completeBaseName();
    const std::optional<QString> page = dialogs_->chooseSaveFile(
        "Export as web page", qs((home_ / (title.toStdString() + ".html")).string()), "Web pages (*.html)");
    if (!page) return;
    const ReplayPageExport done = exportReplayPage(home_ / file, page->toStdString(), title.toStdString());
    if (!done.message.empty()) dialogs_->inform(qs(done.message));
}

void MainWindow::deleteRecording() {
    const QString selected = recorder_->selected();
    // Recordings that deletable refuses are never offered for deletion.
    if (!deletable(selected.toStdString())) return;
    if (dialogs_->ask("Are you sure you want to delete " + selected + "?"))
        zentrik::deleteRecording(home_, selected.toStdString());
    // The list is refreshed even when the player answers no.
    refreshRecordings();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close that follows finishProgramEnd is accepted straight away.
    if (ended_) {
        event->accept();
        return;
    }
    // ending_ is set first, so an editor closed during the ending does not show the main window
    // again.
    ending_ = true;
    if (controller_->running()) {
        // The battle stops after this click; its summary is written before the end.
        controller_->requestQuit();
        // The close is refused for now; quitFinished closes the window once the battle has
        // stopped.
        event->ignore();
        return;
    }
    finishProgramEnd();
    event->accept();
}

void MainWindow::finishProgramEnd() {
    music_->stopMusic();
    effects_->closeAll();
    if (editor_) editor_->close();
    window3d_->close();
    // Every other visible top-level window is closed as well; the main window closes by accepting
    // its own event.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->close();
    ended_ = true;
    emit programEnded();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activating the window while it is minimised, for example from the taskbar, brings it back
    // maximised.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) showMaximized();
}

void MainWindow::placeScreens() {
    const QRect area = rect().adjusted(0, kTopBar, 0, 0);
    // The panel is 801 x 545 at scale 1. For a 1920 x 1080 window, the area is 1040 high, so the
    // scale is min(1880/801, 1010/545) = min(2.35, 1.85) = 1.85, kept within 0.9 to 3.
    const double scale = std::clamp(std::min((area.width() - 40) / double(kPanelWidth),
                                             (area.height() - 30) / double(kPanelHeight)), 0.9, 3.0);
    // The style sheet is rebuilt only when the scale moves by more than 0.01, so the window is not
    // restyled on every resize. At 1.85 the font is round(22.2) = 22 pixels.
    if (std::abs(scale - scale_) > 0.01) {
        scale_ = scale;
        setStyleSheet(theme::styleSheet(static_cast<int>(std::lround(kBaseFontPixels * scale))));
    }
    caption_->setGeometry(16, 8, width() / 2, 24);
    windowButtons_->adjustSize();
    windowButtons_->move(width() - windowButtons_->width() - 10, 8);
    // The battle page fills the whole area less an 8-pixel margin instead of taking the panel's
    // size.
    if (currentScreen() == Screen::Battle) {
        pages_->setGeometry(area.adjusted(8, 0, -8, -8));
        return;
    }
    const QSize panel(static_cast<int>(kPanelWidth * scale), static_cast<int>(kPanelHeight * scale));
    // The panel is centred. At scale 1.85 it is 1482 x 1008 at (219, 56). Its top never rises into
    // the top bar, even when the panel is taller than the area.
    pages_->setGeometry(QRect(QPoint(area.left() + (area.width() - panel.width()) / 2,
                                     area.top() + std::max(0, (area.height() - panel.height()) / 2)),
                              panel));
}

void MainWindow::resizeEvent(QResizeEvent*) { placeScreens(); }

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull()) {
        // Without the background picture, the window is filled with a plain dark colour.
        p.fillRect(rect(), QColor(4, 10, 18));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled to cover the whole window with its proportions kept; the overflow is
    // cropped equally on both sides.
    const QSize cover = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), background_);
}

}  // namespace zentrik::gui
