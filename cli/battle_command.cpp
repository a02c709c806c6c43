// zentrik-cli battle: fills the roster from the files given, starts the battle
// as the start button does and prints what the summary screen shows.

#include <iostream>
#include <optional>
#include <sstream>

#include "battle_output.h"
#include "cli_host.h"
#include "command_line.h"
#include "commands.h"
#include "core/battle.h"
#include "core/battle_run_jobs.h"
#include "game_setup.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

struct BattleOptions {
    std::optional<std::string> home;
    std::optional<std::string> mapTitle;
    std::optional<std::string> mapFile;
    std::optional<uint64_t> seed;
    std::vector<std::pair<std::string, std::string>> sets;
    std::optional<std::string> armies;
    std::optional<std::string> script;
    std::optional<std::string> trace;
    std::optional<std::string> json;
    std::optional<std::string> password;
    std::optional<std::string> jobs;
    bool literal = false;  // every statement prepared and matched afresh
    std::vector<std::string> files;
};

std::optional<BattleOptions> parseOptions(const Args& args) {
    BattleOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--home") ok = value(o.home);
        else if (a == "--map") ok = value(o.mapTitle);
        else if (a == "--map-file") ok = value(o.mapFile);
        else if (a == "--army") ok = value(o.armies);
        else if (a == "--script") ok = value(o.script);
        else if (a == "--trace") ok = value(o.trace);
        else if (a == "--json") ok = value(o.json);
        else if (a == "--password") ok = value(o.password);
        else if (a == "--jobs") ok = value(o.jobs);
        else if (a == "--literal") o.literal = true;
        else if (a == "--seed") {
            std::optional<std::string> s;
            ok = value(s);
            if (ok) {
                try {
                    std::size_t used = 0;
                    o.seed = std::stoull(*s, &used);
                    ok = used == s->size();
                } catch (const std::exception&) {
                    ok = false;
                }
            }
        } else if (a == "--set") {
            std::optional<std::string> s;
            ok = value(s);
            std::size_t eq = ok ? s->find('=') : std::string::npos;
            ok = ok && eq != std::string::npos && eq > 0;
            if (ok) o.sets.emplace_back(s->substr(0, eq), s->substr(eq + 1));
        } else if (a.starts_with("--")) {
            ok = false;
        } else {
            o.files.push_back(a);
        }
        if (!ok) return std::nullopt;
    }
    if (o.files.empty() || o.files.size() > 10 || (o.mapTitle && o.mapFile)) return std::nullopt;
    return o;
}

// "1,2,3": the army number of each roster slot in order, 1 to 5.
bool parseArmies(const std::string& text, std::array<int, 10>& armies) {
    std::stringstream ss(text);
    std::string item;
    std::size_t slot = 0;
    while (std::getline(ss, item, ',')) {
        if (slot >= armies.size() || item.size() != 1 || item[0] < '1' || item[0] > '5') return false;
        armies[slot++] = item[0] - '0';
    }
    return slot > 0;
}

}  // namespace

int runBattle(const Args& args) {
    std::optional<BattleOptions> parsed = parseOptions(args);
    if (!parsed) return usage();
    BattleOptions& o = *parsed;
    const std::filesystem::path home = programDirectory(o.home);

    std::optional<GameFiles> files = readGameFiles(home);
    if (!files) return 1;
    std::optional<SetupSettings> setup = commandSettings(*files, o.sets);
    if (!setup) return usage();
    BattleOutputs outputs{o.seed, 1, o.trace, o.json};
    if (o.jobs) {
        const std::optional<int> jobs = parseCount(*o.jobs, 1, 1024);
        if (!jobs) return usage();
        outputs.jobs = *jobs;
    } else {
        outputs.jobs = defaultJobs();
    }

    CliHost host(o.password);
    Battle battle(files->blob.params, host, home, o.seed);
    setUpBattle(battle, *setup, *files);
    battle.literalPath = o.literal;
    if (o.mapTitle) {
        battle.map.mapTitle = *o.mapTitle;
        selectMap(battle.map, files->mapList);
    } else if (o.mapFile) {
        battle.map.mapFile = std::filesystem::absolute(*o.mapFile).string();
    }
    if (o.armies && !parseArmies(*o.armies, battle.roster.armyOf)) return usage();
    for (std::size_t i = 0; i < o.files.size(); ++i)
        battle.roster.rosterFile[i] = std::filesystem::absolute(o.files[i]).string();
    battle.roster.unitCount = static_cast<int>(o.files.size());
    if (o.script) battle.scriptPath = std::filesystem::absolute(*o.script);

    return runAndPrint(battle, outputs);
}

}  // namespace zentrik::cli
