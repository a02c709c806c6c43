#pragma once
// Runs a battle from the setup screen's start button: hands the setup state
// to the battle, prepares the battle screen (or the 3D battle window), steps
// the battle from the event loop on the user interface's thread, and does the
// battle screen's work after every click: the click count, the name and
// result labels, the statistics, the debug panel, the follow camera, the
// music's restart and the speed control's delay. A 2D battle plays under the
// debugger, which holds it only when the player asks. At the end it leads to
// the summary.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include <cstdint>

#include "core/battle_driver.h"
#include "core/battle_setup.h"
#include "core/random.h"

namespace zentrik {
class Battle;
class BattleStepper;
}  // namespace zentrik

namespace zentrik::gui {

class BattleScreen;
class BattleWindow3D;
class EffectPlayers;
class GameSession;
class MusicPlayer;
class PanelDebugger;
class QtHost;
class SummaryScreen;

class BattleController : public QObject {
    Q_OBJECT
public:
    BattleController(GameSession& session, QtHost& host, BattleScreen& screen, SummaryScreen& summary,
                     BattleWindow3D& window3d, EffectPlayers& effects, MusicPlayer& music, QObject* parent = nullptr);

    ~BattleController() override;

    // The start command; `tournamentBoxTicked` is the setup screen's "Use Tournament Battle Settings".
    // A single battle plays on from the event loop once this returns; played() tells its end.
    // False when a battle is playing already.
    bool start(bool tournamentBoxTicked);
    // Plays `setup` again drawing from `random` as a single 2D battle with the debugger
    // shown, flat out to the end of click `click`, and stands still there.
    bool debugFrom(BattleSetup setup, Random random, int click);
    bool running() const { return running_; }
    // "&Cancel battle" and the 3D battle window's cancel picture.
    void cancel();
    // The summary button of the battle screen.
    void pressSummaryButton();
    // The program is ending while the battle runs: it stops after this click.
    void requestQuit();
    // The tournament of tbattle.dat in groups of `groupSize`, one battle after
    // another on the battle screen, then the last battle's summary and the
    // winner's name; when no battle could be fought, what was missing.
    // `caption` hears the setup screen's captions.
    void tournament(int groupSize, const std::function<void(const QString&)>& caption);

    // How long each click of the battle playing is held on screen, in milliseconds.
    int clickHold() const;

    // The statistics display's text: the header line and one line per unit.
    QString statisticsText() const;

    PanelDebugger* debugger() const { return debugger_; }

signals:
    void battleScreenWanted();
    void setupScreenWanted();
    void summaryScreenWanted();
    // The battle stopped because the program is ending; its summary is written.
    void quitFinished();
    void clickEnded(int click);
    // A start or a debugging run is over and its screen shown.
    void played(zentrik::StartOutcome outcome);

private:
    // The battle running or last run: the game's own, or a tournament's.
    Battle& battle() const;
    // Plays `setup` on the game's own battle (a run of several when it asks for them).
    bool play(const BattleSetup& setup);
    // What follows the game's own battle or run once it is over.
    void afterPlay(StartOutcome outcome);
    // A battle of the start command or of a tournament begins and ends.
    void begin(Battle& b);
    void end();
    void prepareScreen();
    // Starts stepping battle `b` from the event loop (see stepSlice in the
    // source); `then` hears how it ended.
    void playSteps(Battle& b, std::function<void(StartOutcome)> then);
    // Plays battle `b` of a run or a tournament, which wait for each battle's end.
    StartOutcome playAndWait(Battle& b);
    // One slice of the battle playing: steps until a click is to be shown, the
    // debugger stands still or the battle ends.
    void stepSlice();
    // The click just played is shown, then the next slice waits for the speed control's hold.
    void showClick();
    // The next slice, `delay` milliseconds from now.
    void stepOn(int delay = 0);
    void finishSteps();
    void afterEvents();
    void afterClick();
    void refreshLabels();
    void showSummary();
    void keepStoppedBattle(Battle& b);
    void finishQuit();
    void toggleSound();
    void toggleMusic();
    void toggleNames();
    void toggleStatistics();
    void openFollowView();
    void toggleDebugger();
    void keyPressed(int key);

    GameSession& session_;
    QtHost& host_;
    BattleScreen& screen_;
    SummaryScreen& summary_;
    BattleWindow3D& window3d_;
    EffectPlayers& effects_;
    MusicPlayer& music_;
    PanelDebugger* debugger_;
    bool running_ = false;
    bool quitting_ = false;
    bool musicOn_ = true;
    bool musicRestart_ = false;
    int lastClick_ = 0;
    Battle* active_ = nullptr;  // the battle playing, when it is not the game's own
    bool severalBattles_ = false;
    QString quitNarrative_;  // what the battle had written when the program was asked to end
    bool stoppedKept_ = false;
    bool leadPlaying_ = false;  // the battle playing is the game's own
    bool tournamentCancelled_ = false;
    // The battle being stepped, what follows its end, and what the next slice does.
    std::unique_ptr<BattleStepper> stepper_;
    std::function<void(StartOutcome)> whenPlayed_;
    QTimer nextSlice_;
    bool clickToShow_ = false;
    QElapsedTimer sinceShown_;  // a 3D battle: since its window last showed a click
};

}  // namespace zentrik::gui
