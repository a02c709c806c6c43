#include "game_setup.h"

#include <iostream>

#include "core/battle.h"
#include "core/endless_battle.h"
#include "core/numeric.h"
#include "util/text_util.h"
#include "data/startup_settings.h"

namespace zentrik::cli {

std::optional<GameFiles> gameFilesOrReport(const std::filesystem::path& home) {
    Loaded<GameFiles> files = readGameFiles(home);
    if (!files) {
        std::cerr << files.error().text() << '\n';
        return std::nullopt;
    }
    return std::move(*files);
}

void settingMessage(const std::string& message) { std::cerr << message << '\n'; }

namespace {

// What a player types into a number field: blanks, a sign, digits and a decimal part.
bool isNumberText(std::string_view text) {
    const std::string t = trimBlanks(std::string(text));
    std::size_t i = t.starts_with('-') || t.starts_with('+') ? 1 : 0;
    std::size_t digits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    return digits > 0 && i == t.size();
}

// One --set of a numeric setting through the setup screen's entry rule. What
// the rule corrects is said on stderr (its own message where the screen shows
// one); what no command line may get is refused: a text that is no number,
// and a click limit the rule would turn into no limit at all.
std::optional<std::string> enterNumber(SetupSettings& setup, NumericSetting& setting, std::string_view text) {
    if (!isNumberText(text)) return "\"" + std::string(text) + "\" is not a number";
    const double asked = roundHalfEven(settingNumber(text));
    const NumberSetting& rule = setting.rule();
    const bool messageShown = rule.rule == EntryRule::Maximum && asked > rule.maximum;
    setup.enter(rule.field, text);
    if (setting.value() == asked) return std::nullopt;
    const std::string name(rule.name);
    if (rule.field == &BattleSettings::clickLimit && setting.value() == 0)
        return "a click limit runs from 1 to " + std::to_string(rule.sliderMax) + " (0 for none); " + std::string(text) +
               " would leave the battle without one";
    if (!messageShown)
        std::cerr << "zentrik-cli: " << name << " " << trimBlanks(std::string(text)) << " is outside what the setting takes; it is "
                  << setting.text() << '\n';
    return std::nullopt;
}

}  // namespace

std::optional<SetupSettings> commandSettings(const GameFiles& files, const SettingPairs& sets) {
    SetupSettings setup = commandLineSettings(files.blob, settingMessage);
    for (const auto& [name, value] : sets) {
        const NumberSetting* number = numberSettingNamed(name);
        const std::optional<std::string> wrong =
            number ? enterNumber(setup, setup.numeric(number->field), value) : setup.set(name, value);
        if (wrong) {
            std::cerr << "zentrik-cli: --set " << name << "=" << value << ": " << *wrong << '\n';
            return std::nullopt;
        }
    }
    return setup;
}

BattleSetup battleSetup(const SetupSettings& setup, const GameFiles& files) {
    BattleSetup s;
    s.settings = setup.capture();
    s.tournamentBoxTicked = s.settings.tournamentOptions;
    // The runner starts battles as the start button of the 3D mode does.
    s.settings.mode3D = true;
    s.map = startupMapSelection(files.loadList);
    s.roster.markedUnit = s.settings.markedUnit;
    return s;
}

bool battleCanEnd(const Battle& battle) {
    const std::optional<std::string> endless = endlessBattleReason(battle.params, battle.settings);
    if (endless) std::cerr << *endless << '\n';
    return !endless;
}

bool chooseListedMap(MapSelection& map, const std::string& title, const GameFiles& files) {
    for (const MapListEntry& entry : files.mapList) {
        if (entry.title != trimBlanks(title)) continue;
        map.mapTitle = entry.title;
        selectMap(map, files.mapList);
        return true;
    }
    return false;
}

}  // namespace zentrik::cli
