#pragma once
// Tournament mode: the program files listed in tbattle.dat fight in groups of
// g, in list order; the winner of each battle (every unit in first place)
// joins the end of the list, so the winners meet again in later battles,
// until a group has fewer than two files. A record file notes when the
// tournament began.
//
// Each battle is its own Battle object with a seed drawn from the
// tournament's seed and the battle's number. A group whose files are all known
// (because they stood in the list or the battles before it have ended) may be
// played while earlier battles still run; the winners always join the list in
// battle order, so the tournament is the same on one core or many.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/battle_driver.h"
#include "runs/battle_run_jobs.h"

namespace zentrik {
class Battle;

inline constexpr const char* kTournamentListFile = "tbattle.dat";
inline constexpr const char* kTournamentRecordFile = "tournament.txt";
inline constexpr const char* kTournamentComplete = "Tournament is Complete";
// The setup screen's caption during a tournament and after it.
inline constexpr const char* kTournamentCaption = "TOURNAMENT MODE";
inline constexpr const char* kSimulatorCaption = "ENTERING BATTLE SIMULATOR";

// tbattle.dat: one program file per line, in tournament order. Nullopt when
// the file cannot be read.
std::optional<std::vector<std::string>> readTournamentList(const std::filesystem::path& file);

struct TournamentOptions {
    int groupSize = 2;                         // 1-10
    std::optional<std::filesystem::path> list;    // default: tbattle.dat in the program directory
    std::optional<std::filesystem::path> record;  // default: tournament.txt in the program directory
    std::optional<uint64_t> seed;              // each battle's seed comes from it and the battle's number
    int jobs = 1;
    ProgressSink progress;
    std::function<void(const std::string&)> caption;  // the setup screen's caption
    // Each battle just before it starts, on the thread that plays it.
    std::function<void(Battle&)> starting;
    // Each battle once it is over, in battle order, on the caller's thread.
    std::function<void(const Battle&, int battleNumber)> finished;
    // How each battle is played, on the thread that plays it: to its end
    // when none is given (startBattle); the desktop game steps it itself.
    std::function<StartOutcome(Battle&)> play;
    std::chrono::system_clock::time_point startedAt = std::chrono::system_clock::now();
};

struct TournamentOutcome {
    bool listRead = false;
    int battles = 0;      // battles fought
    int failed = 0;       // of them, battles the game refused or could not set up (their messages shown)
    bool quit = false;    // the user asked to quit: the program ends
    bool drawn = false;   // ended because the files left in the list could only draw (see runTournament)
};

// Runs the tournament with the settings, armies and map of `lead`. Afterwards
// lead.winners[1..nextWinner-1] holds the list with every winner appended and
// lead.narrative the last battle's summary. The run ends early when a battle
// is cancelled; a list that cannot be read ends it at once. Either way the
// host is told "Tournament is Complete".
//
// Every unit in first place joins the list, so programs that always draw
// would fight each other for ever. When every file left in the list has been
// through a battle since anyone was last put out, the tournament ends: the
// files left share the win (outcome.drawn).
TournamentOutcome runTournament(Battle& lead, const TournamentOptions& options);

// The record file's three lines: the date, the time and a single blank.
std::string tournamentRecord(std::chrono::system_clock::time_point startedAt);

}  // namespace zentrik
