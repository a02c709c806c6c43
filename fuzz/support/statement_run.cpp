/*
 * Builds a one-unit battle in memory, loads the given lines as that unit's program and runs it
 * turn by turn. It then collects the debug trace, the variables and the unit's figures as text, so
 * that two runs, such as one on the prepared cycle and one on the literal cycle, can be compared
 * with ==.
 */
#include "statement_run.h"

#include "core/battle.h"
#include "language/execution_cycle.h"
#include "replay/script_header.h"

namespace zentrik::fuzz {

namespace {

// Values of every kind a program stores: numbers in both forms, an empty
// one, words, and numbers near the limits of the unit's figures.
const char* const kPresetVariables[] = {"7", "-2.5", "", "1e300", "abc", "0", ".5", "32767", "-40000"};

}  // namespace

StatementRunOutputs runStatements(const std::vector<std::string>& lines, int turns, bool literal, uint64_t seed) {
    const GameParameters params{};
    Host host;
    Battle b(params, host, ".", seed);
    b.chooseCycle(literal ? CycleKind::Literal : CycleKind::Prepared);
    Arena& a = b.arena;
    // Puts barriers on every border cell.
    for (int c = 0; c < kArenaColumns; ++c) a.at(c, 0) = a.at(c, kArenaRows - 1) = cell::kBarrier;
    for (int r = 0; r < kArenaRows; ++r) a.at(0, r) = a.at(kArenaColumns - 1, r) = cell::kBarrier;
    // Every unit slot starts out of battle, so only unit 1, set up below, takes part.
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        u.outOfBattle = 1;
        u.burn = 1;
        u.scanResult = "nothing";
        u.name = "AI #" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    Unit& u = b.unit(1);
    u.x = static_cast<int16_t>(10 * a.cellWidth);
    u.y = static_cast<int16_t>(10 * a.cellHeight);
    u.heading = 1;
    u.outOfBattle = 0;
    u.fuel = b.settings.startFuel;
    u.ammo = b.settings.startAmmo;
    u.iffCode = "ARMY_1";
    // Marks cell (10,10), where unit 1 stands, with its number 1.
    a.at(10, 10) = 1;
    b.unitCount = 1;
    b.battleMode = 1;
    b.battleNumber = 1;
    b.settings.markedUnit = 1;
    b.script.openInMemory(ScriptHeader{});

    AiProgram& p = b.program(1);
    p.clear();
    // Lines beyond kMaxProgramLines are dropped; program lines are numbered from 1.
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kMaxProgramLines); ++i)
        p.setLine(static_cast<int>(i + 1), lines[i]);
    u.program.programCounter = 1;
    u.program.traceOn = 1;
    // The nine presets fill variable slots 1 to 9.
    for (std::size_t i = 0; i < std::size(kPresetVariables); ++i) u.program.variables[i + 1] = kPresetVariables[i];

    b.currentUnit = 1;
    // Stops early once battleMode leaves 1.
    for (int t = 0; t < turns && b.battleMode == 1; ++t) runUnitTurn(b);

    StatementRunOutputs out;
    out.trace = b.debugOutput.text;
    // Writes every slot from 1 on, set or not, one per line.
    for (std::size_t i = 1; i < u.program.variables.size(); ++i) out.variables += u.program.variables[i] + "\n";
    out.unit = std::to_string(u.x) + " " + std::to_string(u.y) + " " + std::to_string(u.heading) + " fuel " +
               std::to_string(u.fuel) + " ammo " + std::to_string(u.ammo) + " damage " + std::to_string(u.damage) +
               " score " + std::to_string(u.score) + " pc " + std::to_string(u.program.programCounter);
    return out;
}

}  // namespace zentrik::fuzz
