#pragma once
// Runs a battle from the setup screen's start button: hands the setup state
// to the battle, prepares the battle screen (or the 3D battle window), runs
// the battle on the user interface's thread, and does the battle screen's
// work after every click: the click count, the name and result labels, the
// statistics, the debug panel, the follow camera, the music's restart and
// the speed control's delay. A 2D battle plays under the debugger, which
// holds it only when the player asks. At the end it leads to the summary.

#include <QObject>
#include <QString>
#include <functional>

#include <cstdint>

#include "core/battle_driver.h"
#include "core/battle_setup.h"
#include "core/random.h"

namespace zentrik {
class Battle;
}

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

    // The start command; `tournamentBoxTicked` is the setup screen's "Use Tournament Battle Settings".
    StartOutcome start(bool tournamentBoxTicked);
    // Plays `setup` again drawing from `random` as a single 2D battle with the debugger
    // shown, flat out to the end of click `click`, and stands still there.
    StartOutcome debugFrom(BattleSetup setup, Random random, int click);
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

private:
    // The battle running or last run: the game's own, or a tournament's.
    Battle& battle() const;
    // Plays `setup` on the game's own battle (a run of several when it asks for them).
    StartOutcome play(const BattleSetup& setup);
    // A battle of the start command or of a tournament begins and ends.
    void begin(Battle& b);
    void end();
    void prepareScreen();
    // Plays battle `b` to its end, step by step (see playSteps in the source).
    StartOutcome playSteps(Battle& b);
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
};

}  // namespace zentrik::gui
