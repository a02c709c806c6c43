#include "battle/battle_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battle_window_3d.h"
#include "battle/follow_view.h"
#include "battle/qt_host.h"
#include "core/battle.h"
#include "core/results.h"
#include "debugger/panel_debugger.h"
#include "replay/recordings.h"
#include "runs/battle_run.h"
#include "runs/tournament.h"
#include "screens/summary_screen.h"
#include "shell/game_session.h"
#include "sound/effect_players.h"
#include "sound/music_player.h"
#include "util/text_util.h"

namespace zentrik::gui {

namespace {

// How long one step of the speed control holds each click.
constexpr int kDelayPerSpeedStep = 12;  // milliseconds

QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kNoTournamentList =
    "No tournament was fought: tbattle.dat could not be read. List the A.I. files of the tournament in it, one "
    "per line.";
constexpr const char* kTooFewListed = "No tournament was fought: tbattle.dat names fewer than two A.I. files.";

// Who won: the files still in the list when the tournament ended (one, or
// several that can only draw), each by its file name once.
std::string tournamentWinners(const Battle& lead, const TournamentOutcome& outcome, int groupSize) {
    std::vector<std::string> names;
    for (int i = outcome.battles * groupSize + 1; i < lead.nextWinner; ++i) {
        const std::string file = trimBlanks(lead.winners[static_cast<std::size_t>(i)]);
        const std::string name = std::filesystem::path(file).filename().string();
        if (!file.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string text = names.size() == 1 ? "Tournament winner: " : "The tournament ended in a draw between: ";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
    return text;
}

std::string statisticsLine(const std::string& name, const std::string& score, const std::string& damage,
                           const std::string& fuel, const std::string& ammo, const std::string& burn,
                           const std::string& heat) {
    return padCut(name, 15) + " " + padCut(score, 10) + " " + padCut(damage, 5) + " " + padCut(fuel, 7) + " " +
           padCut(ammo, 5) + " " + padCut(burn, 7) + " " + padCut(heat, 5);
}

}  // namespace

BattleController::BattleController(GameSession& session, QtHost& host, BattleScreen& screen, SummaryScreen& summary,
                                   BattleWindow3D& window3d, EffectPlayers& effects, MusicPlayer& music,
                                   QObject* parent)
    : QObject(parent),
      session_(session),
      host_(host),
      screen_(screen),
      summary_(summary),
      window3d_(window3d),
      effects_(effects),
      music_(music),
      debugger_(new PanelDebugger(*screen.debugger(), this)) {
    host_.setAfterEvents([this] { afterEvents(); });
    host_.setSpeed([this] { return screen_.speedControl()->value(); });
    connect(screen_.cancelButton(), &QPushButton::clicked, this, &BattleController::cancel);
    connect(&window3d_, &BattleWindow3D::cancelRequested, this, &BattleController::cancel);
    connect(screen_.summaryButton(), &QPushButton::clicked, this, &BattleController::pressSummaryButton);
    connect(screen_.soundButton(), &QPushButton::clicked, this, &BattleController::toggleSound);
    connect(screen_.musicButton(), &QPushButton::clicked, this, &BattleController::toggleMusic);
    connect(screen_.namesButton(), &QPushButton::clicked, this, &BattleController::toggleNames);
    connect(screen_.statisticsButton(), &QPushButton::clicked, this, &BattleController::toggleStatistics);
    connect(screen_.followButton(), &QPushButton::clicked, this, &BattleController::openFollowView);
    connect(screen_.debuggerButton(), &QPushButton::clicked, this, &BattleController::toggleDebugger);
    connect(screen_.view(), &BattleView::keyPressed, this, &BattleController::keyPressed);
    connect(screen_.followView(), &FollowView::unitChosen, this, &BattleController::afterClick);
    connect(&music_, &MusicPlayer::ended, this, [this] {
        if (musicOn_) musicRestart_ = true;
    });
}

Battle& BattleController::battle() const { return active_ ? *active_ : *session_.battle; }

void BattleController::prepareScreen() {
    Battle& b = battle();
    screen_.soundButton()->setText(b.settings.soundOn ? "&Sound off" : "&Sound on");
    screen_.namesButton()->setText(b.settings.showNames ? "&Names off" : "&Names on");
    musicOn_ = true;
    musicRestart_ = false;
    screen_.musicButton()->setText("Pause &music");
    screen_.prepare(b.settings.mode3D);
    screen_.setCaption("Battle simulator");
    screen_.setClickLabel(kFirstClickLabel);  // not the last battle's count until this one's first click
    screen_.showDebugPanel(b.settings.debugOn);
    const QImage ground(qs((session_.home / session_.map.background).string()));
    screen_.view()->startArena(ground);
    for (int unit = 1; unit <= 10; ++unit) summary_.setResultLabel(unit, QString(), false);
}

StartOutcome BattleController::start(bool tournamentBoxTicked) {
    return play(session_.battleSetup(tournamentBoxTicked));
}

StartOutcome BattleController::debugFrom(BattleSetup setup, uint64_t seed, int click) {
    if (running_) return StartOutcome::Refused;
    // The same battle, watched: 2D draws what 3D only records, and plays alike.
    setup.settings.mode3D = false;
    setup.settings.battlesRequested = 1;
    // Every draw from the seed, as the battle had them (a fixed seed is never reseeded from the clock)...
    session_.battle->random = Random(seed);
    screen_.showDebugger(true);
    debugger_->stopAtEndOfClick(click);
    const StartOutcome outcome = play(setup);
    // ...and the battles the player starts next draw from the clock again.
    session_.battle->random = Random();
    return outcome;
}

StartOutcome BattleController::play(const BattleSetup& setup) {
    if (running_) return StartOutcome::Refused;
    Battle& lead = *session_.battle;
    lead.setup() = setup;
    lead.quitRequested = false;
    // A run of several battles (2D only: the 3D mode holds the number at 1)
    // plays them one after the other on this screen, then shows the run's table.
    severalBattles_ = lead.settings.battlesRequested > 1;
    RunOptions options;
    options.jobs = 1;
    options.starting = [this](Battle& b) { begin(b); };
    options.finished = [this](const Battle&) { end(); };
    const StartOutcome outcome = runBattles(lead, options);
    running_ = false;
    debugger_->detach();
    // The battles of a run are gone by now; a single battle is the game's own.
    active_ = nullptr;
    host_.setBattle(&lead);
    if (!severalBattles_) session_.map = lead.map;  // a map that could not be read is default.dat from now on
    if (quitting_) {
        finishQuit();
        return StartOutcome::Quit;
    }
    if (outcome != StartOutcome::Completed) {
        window3d_.hide();
        emit setupScreenWanted();
        return outcome;
    }
    if (lead.settings.mode3D) {
        // The battle has pressed its summary button itself and started the viewer.
        showSummary();
    } else {
        screen_.summaryButton()->setText(qs(lead.summaryCaption));
        screen_.summaryButton()->show();
    }
    return outcome;
}

void BattleController::begin(Battle& b) {
    active_ = &b;
    leadPlaying_ = &b == session_.battle.get();
    host_.setBattle(&b);
    // Only a 2D battle can be watched as it plays; a 3D one is calculated flat out.
    debugger_->setDialogs(host_.dialogs());
    if (b.settings.mode3D)
        b.debugger = nullptr;
    else
        debugger_->attach(b);
    if (b.settings.mode3D) window3d_.showWithProgress(QString());
    prepareScreen();
    emit battleScreenWanted();
    if (!b.settings.mode3D) screen_.view()->setFocus();
    running_ = true;
    lastClick_ = 0;
}

// A battle is over: its last click is shown before the battle object goes.
void BattleController::end() {
    running_ = false;
    debugger_->detach();
    afterClick();
    session_.map = battle().map;
    session_.battle->summaryCaption = battle().summaryCaption;
}

void BattleController::cancel() {
    Battle& b = battle();
    if (running_ && b.tournamentRunning) tournamentCancelled_ = true;
    if (!running_) {
        // A battle of a longer run that has ended: its summary stays reachable.
        if (b.clickCount > 0 && screen_.summaryButton()->isHidden() && screen_.isVisible()) {
            b.settings.battlesRequested = 1;
            screen_.summaryButton()->setText(qs(b.summaryCaption));
            screen_.summaryButton()->show();
        }
        return;
    }
    cancelBattle(b);
    debugger_->release();
    window3d_.hide();
    screen_.summaryButton()->setText(qs(b.summaryCaption));
    screen_.summaryButton()->show();
}

void BattleController::pressSummaryButton() {
    if (running_) return;
    // The last battle of a run has pressed its own: its script is already the last battle completed.
    if (!severalBattles_) zentrik::pressSummary(battle());
    showSummary();
}

void BattleController::showSummary() {
    screen_.view()->clearPicture();
    screen_.showFollowView(false);
    music_.stopMusic();
    effects_.closeAll();
    window3d_.hide();
    // A script or recording that could not be written is told as other file errors are.
    for (const std::string& failure : battle().writeFailures) host_.showMessage(failure);
    battle().writeFailures.clear();
    summary_.setText(qs(battle().narrative));
    emit summaryScreenWanted();
}

void BattleController::requestQuit() {
    if (!running_) return;
    quitting_ = true;
    Battle& b = battle();
    quitNarrative_ = qs(b.narrative);
    b.requestQuit();
    debugger_->release();
}

// The battle stopped because the program ends: its script so far becomes the last battle.
void BattleController::keepStoppedBattle(Battle& b) {
    b.script.close();
    keepLastBattle(session_.home, b.scriptPath.value_or(session_.home / kBattleScriptFile));
    stoppedKept_ = true;
}

// The program ends: the summary shows the narrative the battle had written.
void BattleController::finishQuit() {
    // The game's own battle is still there to ask; the battles of a run or a tournament are gone.
    if (leadPlaying_) {
        if (!stoppedKept_) keepStoppedBattle(*session_.battle);
        quitNarrative_ = qs(session_.battle->narrative);
    }
    window3d_.hide();
    summary_.setText(quitNarrative_);
    emit summaryScreenWanted();
    emit quitFinished();
}

void BattleController::afterEvents() {
    if (!running_) return;
    Battle& b = battle();
    if (quitting_) quitNarrative_ = qs(b.narrative);
    if (b.settings.debugOn) screen_.setDebugPanel(b.debugPanel);
    if (host_.buildingArena() || b.clickCount == lastClick_) return;
    lastClick_ = b.clickCount;
    if (quitting_) {
        // The end of the click in which the program was asked to end: the battle stops here.
        keepStoppedBattle(b);
        return;
    }
    afterClick();
    if (musicRestart_) {
        music_.stopMusic();
        music_.playTitleMusic(qs(session_.musicFile));
        musicRestart_ = false;
    }
    emit clickEnded(b.clickCount);
    const int hold = clickHold();
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < hold && b.battleMode == 1) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// The speed control paces the 2D picture; a 3D battle is only calculated, at full speed,
// and so is a battle played again up to the click it is to be debugged from.
int BattleController::clickHold() const {
    if (battle().settings.mode3D || debugger_->headingForClick()) return 0;
    return screen_.speedControl()->value() * kDelayPerSpeedStep;
}

void BattleController::afterClick() {
    const Battle& b = battle();
    screen_.setClickLabel(qs(b.clickLabel));
    refreshLabels();
    if (b.statsOn) screen_.setStatistics(statisticsText());
    if (screen_.debuggerShown()) debugger_->refresh();
    FollowView& follow = *screen_.followView();
    if (follow.isVisible()) {
        const int unit = follow.followed();
        const Unit& u = battle().units[static_cast<std::size_t>(unit)];
        follow.follow(u.x, u.y, unit <= b.unitCount && u.outOfBattle == 0);
    }
}

void BattleController::refreshLabels() {
    const Battle& b = battle();
    for (int n = 1; n <= 10; ++n) {
        const Unit& u = b.units[static_cast<std::size_t>(n)];
        if (n > b.unitCount) {
            summary_.setResultLabel(n, QString(), false);
            screen_.view()->setNameLabel(n, QString(), 0, 0, false);
            continue;
        }
        const bool dead = u.damage >= b.settings.maxDamage;
        summary_.setResultLabel(n, qs(u.name) + (dead ? QString(" dead") : QString(" %1").arg(u.damage)), dead);
        const QString name =
            qs(trimBlanks(u.name)) + QString(" (%1,%2,%3,%4)").arg(u.ammo).arg(u.damage).arg(u.fuel).arg(u.heat);
        screen_.view()->setNameLabel(n, name, u.x, u.y, b.settings.showNames && !dead && !b.settings.mode3D);
    }
}

QString BattleController::statisticsText() const {
    const Battle& b = battle();
    std::string text = statisticsLine("Vexling", "Score", "Dam", "Fuel", "Ammo", "Burn", "Heat");
    for (int n = 1; n <= b.unitCount; ++n) {
        const Unit& u = b.units[static_cast<std::size_t>(n)];
        text += '\n';
        text += statisticsLine(u.name, std::to_string(u.score), std::to_string(u.damage), std::to_string(u.fuel),
                               std::to_string(u.ammo), std::to_string(u.burn), std::to_string(u.heat));
    }
    return qs(text);
}

void BattleController::toggleSound() {
    Battle& b = battle();
    b.settings.soundOn = !b.settings.soundOn;
    session_.settings.setSwitch(&BattleSettings::soundOn, b.settings.soundOn);
    session_.saveSettings();
    screen_.soundButton()->setText(b.settings.soundOn ? "&Sound off" : "&Sound on");
}

void BattleController::toggleMusic() {
    screen_.musicButton()->setText(musicOn_ ? "Play &music" : "Pause &music");
    musicOn_ = !musicOn_;
    music_.pause();
}

void BattleController::toggleNames() {
    Battle& b = battle();
    b.settings.showNames = !b.settings.showNames;
    session_.settings.setSwitch(&BattleSettings::showNames, b.settings.showNames);
    session_.saveSettings();
    screen_.namesButton()->setText(b.settings.showNames ? "&Names off" : "&Names on");
    refreshLabels();
}

void BattleController::toggleStatistics() {
    Battle& b = battle();
    b.statsOn = !b.statsOn;
    screen_.setStatistics(statisticsText());
    screen_.showStatistics(b.statsOn);
}

void BattleController::openFollowView() {
    const Battle& b = battle();
    screen_.followView()->open(b.unitCount, b.settings.markedUnit);
    screen_.showFollowView(true);
    afterClick();
}

void BattleController::keyPressed(int key) {
    host_.beep();
    if (key != Qt::Key_Escape || !running_) return;
    battle().requestStop();
    debugger_->release();
    host_.beep();
}

void BattleController::toggleDebugger() {
    screen_.showDebugger(!screen_.debuggerShown());
    if (screen_.debuggerShown()) debugger_->refresh();
}

}  // namespace zentrik::gui

namespace zentrik::gui {

void BattleController::tournament(int groupSize, const std::function<void(const QString&)>& caption) {
    if (running_) return;
    Battle& lead = *session_.battle;
    // The tournament ticks the box itself for its run.
    lead.setup() = session_.battleSetup(lead.tournamentBoxTicked);
    lead.quitRequested = false;
    TournamentOptions options;
    options.groupSize = groupSize;
    options.jobs = 1;  // on this thread, with this screen
    options.caption = [&caption](const std::string& text) {
        if (caption) caption(qs(text));
    };
    // Every battle of the tournament is a single battle to the engine; the
    // caption counts them instead.
    int number = 0;
    options.starting = [this, &number](Battle& b) {
        ++number;
        host_.setTitleFilter([number](const QString& title) {
            const qsizetype at = title.indexOf(" Battle: ");
            return at < 0 ? title : title.left(at) + QString(" Tournament battle %1").arg(number);
        });
        begin(b);
    };
    options.finished = [this](const Battle&, int) { end(); };
    tournamentCancelled_ = false;
    const TournamentOutcome outcome = runTournament(lead, options);
    debugger_->detach();
    host_.setTitleFilter(nullptr);
    running_ = false;
    active_ = nullptr;
    host_.setBattle(&lead);
    if (quitting_ || outcome.quit) {
        finishQuit();
        return;
    }
    if (!outcome.listRead || outcome.battles == 0) {
        // Nothing was fought: there is no summary to show.
        host_.showMessage(outcome.listRead ? kTooFewListed : kNoTournamentList);
        emit setupScreenWanted();
        return;
    }
    showSummary();
    if (!tournamentCancelled_) host_.showMessage(tournamentWinners(lead, outcome, groupSize));
}

}  // namespace zentrik::gui
