#pragma once
// One battle: built from its set-up, it owns its world and its outputs, its
// random generator and its way to the player (the host), and is stopped
// through its front door. Nothing here is shared with another Battle, so
// battles can run side by side in threads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/battle_outputs.h"
#include "core/battle_setup.h"
#include "core/battle_world.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "core/random.h"
#include "replay/record_codes.h"
#include "replay/script_writer.h"
#include "util/text_util.h"

namespace zentrik {
class BattleDebugger;

// One battle in three parts: its set-up (its own from the start: the
// settings, roster and map it plays with, which it may change as it runs, as
// when a map that cannot be read becomes the default arena), its world and
// its outputs.
class Battle : public BattleSetup, public BattleWorld, public BattleOutputs {
public:
    Battle(const GameParameters& params, Host& host, std::filesystem::path home, const BattleSetup& setup,
           std::optional<uint64_t> seed = std::nullopt);
    // A battle of the default set-up, for its caller to set up field by field.
    Battle(const GameParameters& params, Host& host, std::filesystem::path home,
           std::optional<uint64_t> seed = std::nullopt);

    BattleSetup& setup() { return *this; }
    const BattleSetup& setup() const { return *this; }

    // ---- what connects the battle to its surroundings ----
    const GameParameters& params;
    Host& host;
    Random random;
    std::filesystem::path home;  // the program directory

    // Stops the battle after the step it is in, as the Escape key does. Call
    // it from the thread the battle runs on; the desktop game runs its battle on
    // the user interface's thread and serves the player's events between
    // steps, so a button's or a key's handler runs between two steps.
    void requestStop() { battleMode = 0; }
    // The program is ending: stops the battle as requestStop does, and the
    // start command reports the battle as quit.
    void requestQuit() {
        quitRequested = true;
        requestStop();
    }

    // The debugger watching this battle, if any; it sees each statement, turn
    // and click go by and may hold the battle still between them.
    BattleDebugger* debugger = nullptr;

    StatementCycle& cycle() { return *cycle_; }
    // Picks how statements are fetched and dispatched, before the battle runs.
    void chooseCycle(CycleKind kind) {
        statementCycle = kind;
        cycle_ = makeStatementCycle(kind);
    }
    CycleKind cycleKind() const { return cycle_->kind(); }

    Unit& cur() { return units[static_cast<std::size_t>(currentUnit)]; }
    Unit& unit(int n) { return units[static_cast<std::size_t>(n)]; }
    AiProgram& program(int n) { return programs[static_cast<std::size_t>(n)]; }
    int16_t columnOf(const Unit& u) const { return arena.columnOf(u.x); }
    int16_t rowOf(const Unit& u) const { return arena.rowOf(u.y); }

    // Narrative event line: clickLabel, a blank, the unit's name, the text, CR LF.
    void appendNarrative(int unitNumber, std::string_view text);
    // A whole narrative line followed by CR LF.
    void appendNarrativeLine(std::string_view line);

    // Battle output operations.
    void recordScriptEvent(record::Code code, int puppetId, int px, int py) {
        script.event(code.type, puppetId, code.action, px, py);
    }
    void recordScriptEvents(char type, int puppetId, std::span<const ScriptWriter::Value> values) {
        script.events(type, puppetId, values);
    }
    void showPicture(int picId, int px, int py, int pw, int ph);
    void clearArea(int x, int y, int w, int h);
    void playSoundRequest(int soundRequest);
    // Hands traceLine to the debug output under the recording rules.
    void recordTraceLine(std::string_view traceLine);
    // Whether recordTraceLine can record anything now (the current unit is the marked
    // one and its trace is on): a trace line need not be made otherwise.
    bool tracing() { return currentUnit == settings.markedUnit && cur().program.traceOn == 1; }
    void setTitle(std::string text);
    // The window title during a battle, into `out` (whose room is kept): the
    // click, the battle and the number of battles.
    void writeWindowTitle(std::string& out) const;
    // Shows the window title of the running battle: made again only when the
    // click, the battle or the number of battles has changed, and compared
    // with the window's only when one of them or the window's title has.
    void showWindowTitle() {
        const TitleMemo& m = titleMemo_;
        if (m.compared == titleChanges && m.battle == battleNumber && m.of == settings.battlesRequested &&
            sameText(m.click, clickLabel))
            return;
        refreshWindowTitle();
    }

private:
    void refreshWindowTitle();

    std::unique_ptr<StatementCycle> cycle_;

    // The window title as last made, what it was made from, and the change of
    // the window's title it was last compared with.
    struct TitleMemo {
        std::string click;
        int16_t battle = -1, of = -1;
        std::string title;
        std::optional<uint32_t> compared;
    } titleMemo_;
};

}  // namespace zentrik
