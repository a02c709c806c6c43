// zentrik-cli battle: fills the roster from the files given, starts the battle
// as the start button does and prints what the summary screen shows.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"
#include "core/battle_driver.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/startup_settings.h"
#include "program_directory.h"
#include "result_json.h"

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

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int runBattle(const Args& args) {
    std::optional<BattleOptions> parsed = parseOptions(args);
    if (!parsed) return usage();
    BattleOptions& o = *parsed;
    const std::filesystem::path home = programDirectory(o.home);

    Loaded<ParameterFile> blob = readParameterFile(home / kParameterFile);
    if (!blob) {
        std::cerr << blob.error().text() << '\n';
        return 1;
    }
    Loaded<LoadList> loadList = readLoadList(home / kLoadListFile);
    if (!loadList) {
        std::cerr << loadList.error().text() << '\n';
        return 1;
    }
    Loaded<std::vector<MapListEntry>> mapList = readMapList(home / kMapListFile);
    if (!mapList) {
        std::cerr << mapList.error().text() << '\n';
        return 1;
    }

    auto toStderr = [](const std::string& message) { std::cerr << message << '\n'; };
    SetupSettings setup = commandLineSettings(*blob, toStderr);
    for (const auto& [name, value] : o.sets) {
        if (std::optional<std::string> wrong = setup.set(name, value)) {
            std::cerr << *wrong << '\n';
            return usage();
        }
    }

    CliHost host(o.password);
    Battle battle(blob->params, host, home, o.seed);
    battle.settings = setup.capture();
    battle.tournamentBoxTicked = battle.settings.tournamentOptions;
    // The runner starts battles as the start button of the 3D mode does.
    battle.settings.mode3D = true;
    battle.literalPath = o.literal;
    battle.map = startupMapSelection(*loadList);
    if (o.mapTitle) {
        battle.map.mapTitle = *o.mapTitle;
        selectMap(battle.map, *mapList);
    } else if (o.mapFile) {
        battle.map.mapFile = std::filesystem::absolute(*o.mapFile).string();
    }
    if (o.armies && !parseArmies(*o.armies, battle.roster.armyOf)) return usage();
    for (std::size_t i = 0; i < o.files.size(); ++i)
        battle.roster.rosterFile[i] = std::filesystem::absolute(o.files[i]).string();
    battle.roster.unitCount = static_cast<int>(o.files.size());
    battle.roster.markedUnit = battle.settings.markedUnit;
    if (o.script) battle.scriptPath = std::filesystem::absolute(*o.script);

    const StartOutcome outcome = startBattle(battle);
    if (outcome == StartOutcome::Refused) {
        std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
        return 1;
    }
    if (outcome != StartOutcome::Completed) return 1;

    std::cout << battle.narrative << std::flush;
    bool written = true;
    if (o.trace) written = writeText(*o.trace, battle.debugOutput.text) && written;
    if (o.json) written = writeText(*o.json, resultJson(battle)) && written;
    if (!written) {
        std::cerr << "Could not write an output file.\n";
        return 1;
    }
    return 0;
}

}  // namespace zentrik::cli
