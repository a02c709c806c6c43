/*
 * Sets a battle up for the start command and finishes it. setUpBattle clears the last battle's
 * per-battle state and refuses zero start ammo, damage or fuel. It then gives each filled roster
 * slot the next unit number and that slot's default start cell, builds the arena and loads the
 * programs, reporting failure when either leaves battleMode at 0. startBattle plays the battle
 * through a BattleStepper, whose first step calls setUpBattle and whose end calls finishBattle.
 */
#include "core/battle_driver.h"

#include <array>

#include "core/battle.h"
#include "core/battle_stepper.h"
#include "core/picture_codes.h"
#include "core/settings_table.h"
#include "core/sound_codes.h"
#include "util/text_util.h"
#include "data/arena_builder.h"
#include "language/program_loader.h"

namespace zentrik {

namespace {

// Default start entries by roster slot: column and row values in fifteenths, heading.
struct DefaultStart {
    // column15 and row15 are in fifteenths of a cell and are scaled by the cell size; heading is
    // used as it stands.
    int column15, row15, heading;
};
// Slot 0 gives x = 59 / 15 × 17 ≈ 66.9 and y = 44 / 15 × 15 = 44, heading 3.
constexpr std::array<DefaultStart, 10> kDefaultStarts{{{59, 44, 3},
                                                        {599, 404, 1},
                                                        {59, 404, 3},
                                                        {599, 44, 1},
                                                        {329, 14, 3},
                                                        {329, 449, 1},
                                                        {14, 224, 2},
                                                        {644, 239, 4},
                                                        {269, 239, 1},
                                                        {389, 224, 3}}};

}  // namespace

std::optional<StartOutcome> setUpBattle(Battle& b) {
    b.playSoundRequest(sound::kButton);
    if (b.settings.mode3D) b.host.setProgress("Looking at settings...");
    b.statsOn = false;
    b.debugPanel = {};  // nothing of the last battle's marked unit shows at this one's click 0
    // The cell size must be set before the start cells, which are scaled by it.
    b.arena.cellWidth = 17;
    b.arena.cellHeight = 15;
    // startOfBattle adds one to this, so the first battle of a run is numbered battlesBeforeInRun
    // + 1.
    b.battleNumber = b.battlesBeforeInRun;
    b.multipleRun = b.settings.battlesRequested > 1;
    b.arena.arenaKind = 2;
    // Refused before the narrative and settings table are cleared, so both still hold the last
    // battle's text.
    if (b.settings.startAmmo == 0 || b.settings.maxDamage == 0 || b.settings.startFuel == 0)
        return StartOutcome::Refused;
    b.narrative.clear();
    b.settingsTable.clear();
    // Every unit slot is cleared to zero position and heading and no file, and its run total to 0,
    // so no unit keeps a start cell from the last battle.
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        u.x = u.y = u.heading = 0;
        u.aiFile.clear();
        b.runTotals[static_cast<std::size_t>(n)] = 0;
    }
    int next = 1;
    // Blank slots are skipped and units are numbered in roster order: with slots 0 and 2 filled,
    // unit 2 takes slot 2's file untrimmed and slot 2's start cell.
    for (std::size_t slot = 0; slot < kRosterSlots; ++slot) {
        const std::string file = trimBlanks(b.roster.rosterFile[slot]);
        if (file.empty()) continue;
        Unit& u = b.unit(next);
        u.aiFile = b.roster.rosterFile[slot];
        const DefaultStart& d = kDefaultStarts[slot];
        if (u.x == 0) u.x = toInt16(static_cast<double>(d.column15) / 15.0 * b.arena.cellWidth);
        if (u.y == 0) u.y = toInt16(static_cast<double>(d.row15) / 15.0 * b.arena.cellHeight);
        if (u.heading == 0) u.heading = static_cast<int16_t>(d.heading);
        ++next;
    }
    b.unitCount = static_cast<int16_t>(next - 1);
    // Set before building and loading because both report failure by putting battleMode back to 0.
    b.battleMode = 1;
    if (b.settings.mode3D) b.host.setProgress("Loading Arena...");
    buildArena(b);
    if (b.battleMode == 0) return StartOutcome::MapFailed;
    for (int n = 1; n <= kMaxUnits; ++n) {
        const Unit& u = b.unit(n);
        // Only units with a nonzero x have a start cell to show.
        if (u.x != 0) b.showPicture(picture::kStartCell, u.x, u.y, b.arena.cellWidth, b.arena.cellHeight);
    }
    if (b.settings.mode3D) b.host.setProgress("Loading A.I. Files...");
    loadBattlePrograms(b);
    if (b.battleMode == 0) return StartOutcome::LoadFailed;
    // A ticked box turns tournament options on but never off.
    if (b.tournamentBoxTicked) b.settings.tournamentOptions = true;
    if (b.settings.showSettingsInSummary) b.settingsTable = settingsTable(b);
    return std::nullopt;
}

void finishBattle(Battle& b) {
    // The settings table is put in front so it heads the narrative; it is empty unless
    // showSettingsInSummary was set.
    b.narrative = b.settingsTable + b.narrative;
    b.battleMode = 0;
}

StartOutcome startBattle(Battle& b) {
    BattleStepper stepper(b);
    return playToEnd(stepper);
}

}  // namespace zentrik
