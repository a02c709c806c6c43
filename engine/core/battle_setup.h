#pragma once
// What a battle is set up with before its first click: the settings captured
// from the setup screen, the roster, the chosen map, the "Use Tournament
// Battle Settings" box, where its battle script goes and which statement cycle
// plays it. A battle is built from one; every battle of a multiple-battle run,
// a league or a tournament is built from the same one, so a new set-up field
// reaches them all.

#include <filesystem>
#include <optional>

#include "core/battle_settings.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "language/statement_cycle.h"

namespace zentrik {

// Where the battle script goes. Battles run side by side keep theirs in memory
// for their runner to write out in order, or write none when nobody replays them.
enum class ScriptTarget { File, Memory, None };

struct BattleSetup {
    BattleSettings settings;
    Roster roster;
    MapSelection map;
    bool tournamentBoxTicked = true;  // "Use Tournament Battle Settings" on the screen
    // How statements are fetched and dispatched: prepared once, or the literal
    // cycle that reads every statement afresh, the reference the fast one must equal.
    CycleKind statementCycle = CycleKind::Prepared;
    std::optional<std::filesystem::path> scriptPath;  // default: home / "3DBattle.dat"
    ScriptTarget scriptTarget = ScriptTarget::File;
};

}  // namespace zentrik
