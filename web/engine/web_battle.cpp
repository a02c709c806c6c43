/*
 * Plays one browser battle the way the command-line runner would. It checks the page's settings,
 * writes each program's bytes into kBattlePrograms and fills the roster slots in request order. It
 * then checks that the battle can end, times startBattle and copies the narrative, script, card,
 * JSON results and counts into the report only on Completed. StderrCapture redirects std::cerr for
 * the whole call, so lines the runner's functions print become report messages at each checkpoint.
 * Any early return hands back a report with played false and the messages gathered so far.
 */
#include "web_battle.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "../../cli/game_setup.h"
#include "../../cli/result_json.h"
#include "core/battle.h"
#include "core/battle_driver.h"
#include "replay/battle_card.h"

namespace zentrik::web {

namespace {

// The page is the browser's setup screen: what the runner would say on stderr
// (a setting's correction, a battle that could not end) the page shows, from
// the runner's own functions.
class StderrCapture {
public:
    // said_ is declared before old_, so it is built before this initializer takes its rdbuf();
    // swapping the two declarations would hand cerr a buffer of an unconstructed stream.
    StderrCapture() : old_(std::cerr.rdbuf(said_.rdbuf())) {}
    ~StderrCapture() { std::cerr.rdbuf(old_); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Blank lines are dropped, so "a\n\nb\n" yields "a" and "b". Afterwards the buffer is emptied
    // and the eof/fail flags left by getline are cleared, so later captures start fresh and can be
    // read again.
    void moveLinesTo(std::vector<std::string>& messages) {
        std::string line;
        while (std::getline(said_, line))
            if (!line.empty()) messages.push_back(line);
        said_.str({});
        said_.clear();
    }

private:
    std::stringstream said_;
    std::streambuf* old_;
};

// Nothing to draw or play: the page replays the script. Load failures and
// other messages are kept for the page; a password prompt is cancelled, as
// the runner without --password cancels it.
class PageHost : public Host {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

bool writeProgram(const std::filesystem::path& path, const std::string& bytes) {
    // trunc replaces a same-named program left by an earlier battle; the stream's state reports a
    // failed open or write as false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Completed maps to an empty string; playBattle calls this only for the other outcomes.
const char* outcomeText(StartOutcome outcome) {
    switch (outcome) {
        case StartOutcome::Refused:
            return "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.";
        case StartOutcome::MapFailed: return "The arena could not be built.";
        case StartOutcome::LoadFailed: return "A program could not be loaded.";
        case StartOutcome::Quit: return "The battle was stopped.";
        case StartOutcome::Completed: break;
    }
    return "";
}

}  // namespace

BattleReport playBattle(const GameFiles& files, const BattleRequest& request) {
    BattleReport report;
    StderrCapture said;
    std::optional<SetupSettings> setup = cli::commandSettings(files, request.settings);
    // Moved before the check so the page still sees why the settings were refused.
    said.moveLinesTo(report.messages);
    if (!setup) return report;
    if (request.programs.empty() || request.programs.size() > kRosterSlots) {
        report.messages.push_back("A battle takes one to ten programs.");
        return report;
    }

    PageHost host;
    Battle battle(files.blob.params, host, files.home, cli::battleSetup(*setup, files), request.seed);
    battle.scriptTarget = ScriptTarget::Memory;
    // An empty title keeps the map the battle already holds.
    if (!request.mapTitle.empty()) {
        battle.map.mapTitle = request.mapTitle;
        selectMap(battle.map, files.mapList);
    }
    std::error_code ec;
    // The error is ignored; a missing directory shows up as writeProgram failing below.
    std::filesystem::create_directories(kBattlePrograms, ec);
    for (std::size_t i = 0; i < request.programs.size(); ++i) {
        const ProgramFile& program = request.programs[i];
        const std::filesystem::path path = std::filesystem::path(kBattlePrograms) / program.name;
        // A name with '/' is refused so every program stays directly in kBattlePrograms. An early
        // return leaves files already written in place.
        if (program.name.find('/') != std::string::npos || !writeProgram(path, program.bytes)) {
            report.messages.push_back(program.name + ": the program cannot be kept");
            return report;
        }
        battle.roster.rosterFile[i] = path.string();
        // Slots past the end of armies keep the roster's existing value.
        if (i < request.armies.size()) battle.roster.armyOf[i] = request.armies[i];
    }
    battle.roster.unitCount = static_cast<int>(request.programs.size());
    const bool canEnd = cli::battleCanEnd(battle);
    said.moveLinesTo(report.messages);
    if (!canEnd) return report;

    // Only startBattle is timed; setup and file writing are excluded.
    const auto start = std::chrono::steady_clock::now();
    const StartOutcome outcome = startBattle(battle);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    said.moveLinesTo(report.messages);
    // Captured stderr lines come first, then the host's messages, in the order each source
    // produced them.
    report.messages.insert(report.messages.end(), host.messages.begin(), host.messages.end());
    if (outcome != StartOutcome::Completed) {
        report.messages.push_back(outcomeText(outcome));
        return report;
    }
    report.played = true;
    report.narrative = battle.narrative;
    report.script = battle.script.memoryText();
    report.card = battleCardText(battle);
    report.results = cli::resultJson(battle);
    report.statements = battle.statementCount;
    report.clicks = battle.clickCount;
    return report;
}

}  // namespace zentrik::web
