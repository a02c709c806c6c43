#pragma once
// The debugger of the desktop game: the engine's debugging session on the
// battle playing, with the debugger panel as its face. The battle controller
// steps the battle from the event loop; when a step returns at a stop of the
// session, the controller hands it here and stops stepping. A stop is simply
// the battle not being stepped: the arena repaints, the panel answers and
// the window lives on the game's one event loop, and when the player steps
// or continues the panel says so (goingOn) and the controller steps the
// battle on from exactly where it stood. Pausing and reading never change
// what the battle produces.

#include <QObject>
#include <QStringList>
#include <map>
#include <optional>

#include "debugger/debugger_panel.h"
#include "debugger/program_guard.h"
#include "debugger/unit_reading.h"
#include "language/debug_session.h"

namespace zentrik::gui {

class Dialogs;

class PanelDebugger : public QObject {
    Q_OBJECT
public:
    PanelDebugger(DebuggerPanel& panel, QObject* parent = nullptr);

    // Where the password prompt and plain messages go.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    // A 2D battle begins: the session watches it, with no breakpoints yet.
    void attach(Battle& battle);
    // The battle is over: its buttons rest and the panel keeps its last look.
    // `ended` is the battle just ended, still there to read one last time if
    // the session watched it; without it the battle may be gone and is never
    // read again.
    void detach(Battle* ended = nullptr);
    // Lets the battle run on to its end without holding again (cancel, Escape, the program ending).
    void release();
    // The next battle attached holds at the end of click `click` (debugging from a recording).
    void stopAtEndOfClick(int click) { stopClick_ = click; }

    bool stopped() const { return stopped_; }
    // The battle runs on to the click it is to stand still at.
    bool headingForClick() const { return headingForClick_; }
    const DebugSession& session() const { return session_; }
    // The session the battle's stepper consults.
    DebugSession& session() { return session_; }
    const std::optional<DebugPause>& pause() const { return pause_; }

    // The battle stands still at `pause`: the panel shows where, and the battle waits for the player.
    void showStop(Battle& battle, const DebugPause& pause);

    // The panel's requests, also callable as the player's commands.
    void command(DebuggerPanel::Command command);
    void toggleBreakpoint(int line);
    void addWatch(const QString& word);
    void chooseUnit(int unit);
    void offerPassword();
    // Shows the chosen tank's program as it stands (the programs load, a data link rewrites a line).
    void refresh();

signals:
    // The battle stands still (after the panel shows where).
    void stoppedHere();
    // The player stepped or continued, or the battle was let go: it is to be stepped on.
    void goingOn();

private:
    // What the panel shows of a battle that is over: the tanks' names and
    // the programs it could show then, as the battle left them.
    struct LastLook {
        QStringList names;
        std::map<int, QStringList> programs;
    };

    void goOn();
    void readUnits();
    void keepLastLook();
    QString stopText() const;
    bool opens(int unit) const;
    QStringList tankNames() const;
    // The chosen tank's program as the listing shows it; nothing while it is guarded.
    std::optional<QStringList> shownProgram(int unit) const;

    DebuggerPanel& panel_;
    Dialogs* dialogs_ = nullptr;
    DebugSession session_;
    ProgramGuard guard_;
    Battle* battle_ = nullptr;
    bool stopped_ = false;
    bool headingForClick_ = false;
    std::optional<DebugPause> pause_;
    std::optional<int> stopClick_;
    std::optional<LastLook> last_;  // once the battle is over
    QStringList watches_;
    std::map<int, UnitReading> now_, before_;  // the readings at this stop and the last
};

}  // namespace zentrik::gui
