/*
 * Plays one generated battle entirely in memory and collects what it produced. runGeneratedBattle
 * builds the settings and map selection from the game files, puts the programs straight into the
 * battle's slots, and runs startBattle against a RecordingHost. It then copies the narrative,
 * battle script, trace, results text and host log into BattleOutputs. firstDifference checks the
 * same fields as sameBytes, in the same order, to name the first one that differs.
 */
#include "generated_battle.h"

#include <cstdlib>
#include <stdexcept>

#include "core/battle.h"
#include "core/host.h"
#include "data/map_selection.h"
#include "data/startup_settings.h"

namespace zentrik::fuzz {

namespace {

// Writes down every call through which a battle reaches the player. Password
// prompts are answered alternately, so both a granted and a refused debug
// session happen.
class RecordingHost : public Host {
public:
    // Gains one line per host call, in call order, so two runs can be compared by this text alone.
    std::string log;

    void showMessage(const std::string& text) override { log += "message " + text + "\n"; }
    bool askYesNo(const std::string& question) override {
        log += "ask " + question + "\n";
        // Every yes/no question is answered no.
        return false;
    }
    std::optional<std::string> askLine(const std::string& prompt) override {
        log += "prompt " + prompt + "\n";
        // The first, third and later odd-numbered prompts get nullopt, and the even-numbered ones
        // get guess. The count runs across the whole battle.
        if (++prompts_ % 2 == 1) return std::nullopt;
        return std::string("guess");
    }
    void playSound(int n) override { log += "sound " + std::to_string(n) + "\n"; }
    void beep() override { log += "beep\n"; }
    void paint(int picId, int px, int py, int pw, int ph) override {
        log += "paint " + std::to_string(picId) + " " + std::to_string(px) + " " + std::to_string(py) + " " +
               std::to_string(pw) + " " + std::to_string(ph) + "\n";
    }
    void erase(int x, int y, int w, int h) override {
        log += "erase " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
               std::to_string(h) + "\n";
    }

private:
    int prompts_ = 0;
};

std::string resultsText(const Battle& b) {
    std::string s;
    for (const UnitResult& r : b.results) {
        // r.unit is used directly as an index into b.units.
        const Unit& u = b.units[static_cast<std::size_t>(r.unit)];
        s += std::to_string(r.unit) + " " + u.name + " place " + std::to_string(r.place) + " team " +
             std::to_string(r.teamScore) + " score " + std::to_string(u.score) + " damage " + std::to_string(u.damage) +
             " fuel " + std::to_string(u.fuel) + " ammo " + std::to_string(u.ammo) + "\n";
    }
    return s;
}

}  // namespace

std::filesystem::path shippedGameDirectory() {
    // The environment variable wins even when its directory lacks the game files.
    if (const char* home = std::getenv("ZENTRIK_HOME")) return home;
    std::error_code ec;
    // If /proc/self/exe cannot be read, ec is set and this step is skipped.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && std::filesystem::exists(exe / kParameterFile)) return exe;
    // ZENTRIK_GAME_DIR is fixed when the code is built.
    return ZENTRIK_GAME_DIR;
}

GameFiles readGameDirectory(const std::filesystem::path& home) {
    Loaded<GameFiles> files = readGameFiles(home);
    // A failed load becomes an exception that carries the loader's error text.
    if (!files) throw std::runtime_error(files.error().text());
    return std::move(*files);
}

std::string BattleOutputs::firstDifference(const BattleOutputs& o) const {
    if (outcome != o.outcome) return "outcome";
    if (narrative != o.narrative) return "narrative";
    if (script != o.script) return "battle script";
    if (trace != o.trace) return "trace";
    if (results != o.results) return "results";
    if (host != o.host) return "messages, sounds or pictures";
    // statements and clicks are not compared, just as in sameBytes. An empty text means there is
    // no difference.
    return "";
}

BattleOutputs runGeneratedBattle(const GameFiles& game, const GeneratedBattle& g) {
    // Any messages produced while reading the command-line settings are discarded.
    SetupSettings settings = commandLineSettings(game.blob, [](const std::string&) {});
    settings.enter(&BattleSettings::clickLimit, std::to_string(g.clickLimit));
    settings.enter(&BattleSettings::markedUnit, std::to_string(g.markedUnit));
    settings.setSwitch(&BattleSettings::tournamentOptions, true);
    BattleSetup setup;
    setup.settings = settings.capture();
    setup.settings.mode3D = true;
    setup.tournamentBoxTicked = true;
    setup.map = startupMapSelection(game.loadList);
    setup.map.mapTitle = g.mapTitle;
    // The generated battle's map title replaces the startup choice before selectMap is called with
    // the map list.
    selectMap(setup.map, game.mapList);
    setup.roster.markedUnit = setup.settings.markedUnit;
    // This is the only setting that differs between a fast run and its literal reference run.
    setup.statementCycle = g.literal ? CycleKind::Literal : CycleKind::Prepared;
    // The script is kept in memory so that memoryText can read it back after the battle.
    setup.scriptTarget = ScriptTarget::Memory;
    RecordingHost host;
    Battle b(game.blob.params, host, game.home, setup, g.seed);

    // The programs are put in place as a load would leave them, so no file is read.
    const std::size_t count = std::min<std::size_t>(g.programs.size(), kMaxUnits);
    // Programs beyond kMaxUnits are dropped. Slots and program lines are numbered from 1, so
    // program i goes into slot i + 1.
    for (std::size_t i = 0; i < count; ++i) {
        b.roster.rosterFile[i] = "generated" + std::to_string(i + 1) + ".ai";
        AiProgram& p = b.program(static_cast<int>(i + 1));
        p.clear();
        const std::vector<std::string>& lines = g.programs[i];
        for (std::size_t n = 0; n < lines.size() && n < static_cast<std::size_t>(kMaxProgramLines); ++n)
            p.setLine(static_cast<int>(n + 1), lines[n]);
    }
    // unitCount follows the clamped count, not the size of g.programs.
    b.roster.unitCount = static_cast<int>(count);
    b.redo = false;

    BattleOutputs out;
    // startBattle runs the whole battle before any output is read.
    out.outcome = startBattle(b);
    out.narrative = b.narrative;
    out.script = b.script.memoryText();
    out.trace = b.debugOutput.text;
    out.results = resultsText(b);
    // host is a local, so its log is moved out instead of copied.
    out.host = std::move(host.log);
    out.statements = b.statementCount;
    out.clicks = b.clickCount;
    return out;
}

std::string programText(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last one included, ends with CR LF.
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

}  // namespace zentrik::fuzz
