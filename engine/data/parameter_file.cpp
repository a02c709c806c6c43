/*
 * Parses the fixed-column parameter file into a GameParameters table set and a list of setting
 * texts. Each line's key is looked up in kTableKeys, whose values must parse as complete numbers
 * and fit their table, and in the settings table, whose values are kept as raw text. The first bad
 * table value stops the whole parse and reports that line's number. loadParameterFile copies the
 * tables and enters the setting texts through applySettings only after the parse succeeded, so a
 * failed load changes nothing.
 */
#include "data/parameter_file.h"

#include <cmath>
#include <cstdlib>

#include "core/numeric.h"
#include "core/parameter_rows.h"
#include "util/text_util.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

// Which GameParameters array a key writes; QueenPenalty is a single value, so its index is not
// used.
enum class Table { Points, Burn, Damage, Fuel, Ammo, QueenPenalty };

// One key of the file: the table it writes and the event row within that table's array.
struct TableKey {
    std::string_view key;
    Table table;
    int index;
};

// Key, table and the event index it sets. The keys were numbered before the
// events were, hence the shuffle.
constexpr TableKey kTableKeys[] = {
    {"s2", Table::Points, param::kMissileHitShielded},
    {"s3", Table::Points, param::kMissileHitOpen},
    {"s4", Table::Points, param::kMissileFragmentShielded},
    {"s5", Table::Points, param::kMissileFragmentOpen},
    {"s6", Table::Points, param::kShotShieldedRange1},
    {"s7", Table::Points, param::kShotOpenRange1},
    {"s8", Table::Points, param::kShotShieldedRange2},
    {"s9", Table::Points, param::kShotOpenRange2},
    {"s10", Table::Points, param::kShotShieldedRange3},
    {"s11", Table::Points, param::kShotOpenRange3},
    {"s12", Table::Points, param::kShotShieldedRange4},
    {"s13", Table::Points, param::kShotOpenRange4},
    {"s14", Table::Points, param::kShotShieldedRange5},
    {"s15", Table::Points, param::kShotOpenRange5},
    {"s16", Table::Points, param::kDischargeZap},
    {"s17", Table::Points, param::kFlagBonusPoints},
    {"s20", Table::Points, param::kGrenadeHitShielded},
    {"s21", Table::Points, param::kGrenadeHitOpen},
    {"s22", Table::Points, param::kGrenadeFragmentShielded},
    {"s23", Table::Points, param::kGrenadeFragmentOpen},
    {"s19", Table::QueenPenalty, 0},
    {"b2", Table::Burn, param::kMissileHitShielded},
    {"b3", Table::Burn, param::kMissileHitOpen},
    {"b4", Table::Burn, param::kMissileFragmentShielded},
    {"b5", Table::Burn, param::kMissileFragmentOpen},
    {"b6", Table::Burn, param::kShotShieldedRange1},
    {"b7", Table::Burn, param::kShotOpenRange1},
    {"b8", Table::Burn, param::kShotShieldedRange2},
    {"b9", Table::Burn, param::kShotOpenRange2},
    {"b10", Table::Burn, param::kShotShieldedRange3},
    {"b11", Table::Burn, param::kShotOpenRange3},
    {"b12", Table::Burn, param::kShotShieldedRange4},
    {"b13", Table::Burn, param::kShotOpenRange4},
    {"b14", Table::Burn, param::kShotShieldedRange5},
    {"b15", Table::Burn, param::kShotOpenRange5},
    {"b16", Table::Burn, param::kMine},
    {"b17", Table::Burn, param::kFlagOverload},
    {"b18", Table::Burn, param::kDischargeZap},
    {"b19", Table::Burn, param::kDischargeSelf},
    {"b20", Table::Burn, param::kSelfDestructBurn},
    {"b21", Table::Burn, param::kFailedRepairBurn},
    {"b22", Table::Burn, param::kGrenadeHitShieldedBurn},
    {"b23", Table::Burn, param::kGrenadeHitOpenBurn},
    {"b24", Table::Burn, param::kGrenadeFragmentShieldedBurn},
    {"b25", Table::Burn, param::kGrenadeFragmentOpenBurn},
    {"d3", Table::Damage, param::kMissileHitShielded},
    {"d4", Table::Damage, param::kMissileHitOpen},
    {"d5", Table::Damage, param::kMissileFragmentShielded},
    {"d6", Table::Damage, param::kMissileFragmentOpen},
    {"d7", Table::Damage, param::kShotShieldedRange1},
    {"d8", Table::Damage, param::kShotOpenRange1},
    {"d9", Table::Damage, param::kShotShieldedRange2},
    {"d10", Table::Damage, param::kShotOpenRange2},
    {"d11", Table::Damage, param::kShotShieldedRange3},
    {"d12", Table::Damage, param::kShotOpenRange3},
    {"d13", Table::Damage, param::kShotShieldedRange4},
    {"d14", Table::Damage, param::kShotOpenRange4},
    {"d15", Table::Damage, param::kShotShieldedRange5},
    {"d16", Table::Damage, param::kShotOpenRange5},
    {"d17", Table::Damage, param::kMine},
    {"d18", Table::Damage, param::kFlagOverload},
    {"d19", Table::Damage, param::kDischargeZap},
    {"d20", Table::Damage, param::kDischargeSelf},
    {"d21", Table::Damage, param::kGrenadeHitShielded},
    {"d22", Table::Damage, param::kGrenadeHitOpen},
    {"d23", Table::Damage, param::kGrenadeFragmentShielded},
    {"d24", Table::Damage, param::kGrenadeFragmentOpen},
    {"f3", Table::Fuel, param::kMissileCost},
    {"f4", Table::Fuel, param::kUpkeepCost},
    {"f8", Table::Fuel, param::kGrenadeCost},
    {"f9", Table::Fuel, param::kCloakCost},
    {"a3", Table::Ammo, param::kMissileCost},
    {"a4", Table::Ammo, param::kMineCost},
    {"a5", Table::Ammo, param::kShotCost},
    {"a8", Table::Ammo, param::kGrenadeCost},
    {"a9", Table::Ammo, param::kCloakCost},
};

// The whole value must be a number: sign, digits, decimal point, exponent.
std::optional<double> parseNumber(const std::string& text) {
    // Checks the whole string by hand before strtod, so anything strtod would also accept, such as
    // leading blanks, hex, "inf", "nan" or trailing text, is refused here.
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // No digit before or after the point: ".", a lone sign and an empty value all fail, so a table
    // key with a blank value column aborts the load, while "5", ".5" and "5." pass.
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent letter needs at least one digit after its optional sign: "1e" and "1e+"
        // fail, "1e3" passes.
        if (digits() == 0) return std::nullopt;
    }
    // Anything left over, such as "12x" or "1.5.2", fails.
    if (i != text.size()) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    // A well-formed value too large for a double, such as "1e400", comes back from strtod as
    // infinity and is refused.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Stores one table value; false when it does not fit its table.
bool store(GameParameters& p, const TableKey& key, double value) {
    const auto at = static_cast<std::size_t>(key.index);
    // Damage values stay fractional as float factors; every other table holds whole numbers.
    if (key.table == Table::Damage) {
        const auto factor = static_cast<float>(value);
        if (!std::isfinite(factor)) return false;
        p.damageFactor[at] = factor;
        return true;
    }
    // The other tables round with roundHalfEven and then check against the int16_t range before
    // casting, so the cast itself never overflows: 40000 or -40000 is refused instead of wrapping.
    const double rounded = roundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) return false;
    const auto whole = static_cast<int16_t>(rounded);
    // QueenPenalty ignores the index; the Damage case is unreachable after the early return above
    // and only keeps the switch covering every enum value.
    switch (key.table) {
        case Table::Points: p.pointsAward[at] = whole; break;
        case Table::Burn: p.burnIncrease[at] = whole; break;
        case Table::Fuel: p.fuelCost[at] = whole; break;
        case Table::Ammo: p.ammoCost[at] = whole; break;
        case Table::QueenPenalty: p.queenDeathPenalty = whole; break;
        case Table::Damage: break;
    }
    return true;
}

}  // namespace

Loaded<ParameterFile> parseParameterFile(std::string_view text, const std::string& fileName) {
    // Refused before the split, since the keys of a UTF-16 file would not sit in the byte columns
    // read below.
    if (looksLikeUtf16(text))
        return LoadError{fileName, 1, "the parameter file is saved as UTF-16; save it as plain 8-bit text"};
    ParameterFile file;
    // Counts from 1 so that errors name the line as an editor shows it.
    int lineNumber = 0;
    bool anyText = false;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        // A line holding text but no known key is free text and is ignored; only a file of blank
        // lines counts as empty.
        anyText = anyText || !trimBlanks(line).empty();
        const std::string key = trimBlanks(mid(line, 11, 10));
        const std::string value = trimBlanks(mid(line, 51, 10));
        // Every kTableKeys entry with this key is stored, and a later line with the same key
        // overwrites the earlier value.
        for (const TableKey& k : kTableKeys) {
            if (k.key != key) continue;
            const std::optional<double> number = parseNumber(value);
            if (!number) return LoadError{fileName, lineNumber, "the value \"" + value + "\" of key " + key + " is not a number"};
            if (!store(file.params, k, *number))
                return LoadError{fileName, lineNumber, "the value " + value + " of key " + key + " is too large"};
        }
        // A setting value is kept as raw text, unchecked here; the empty-key test stops a line
        // without a key from matching every setting that has no parameter key.
        for (const NumberSetting& s : kNumberSettings)
            if (!s.parameterKey.empty() && s.parameterKey == key) file.settings.push_back({s.field, value});
    }
    if (!anyText) return LoadError{fileName, 0, "the parameter file is empty"};
    // Rows in kPercentRows are written as percentages and divided once, after all lines, so 50
    // becomes 0.5; a row the file never sets is divided too, starting from the value
    // GameParameters begins with.
    for (int entry : param::kPercentRows) {
        float& factor = file.params.damageFactor[static_cast<std::size_t>(entry)];
        factor = static_cast<float>(static_cast<double>(factor) / 100.0);
    }
    return file;
}

Loaded<ParameterFile> readParameterFile(const std::filesystem::path& file) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) return LoadError{file.string(), 0, "the parameter file cannot be read"};
    return parseParameterFile(*text, file.string());
}

void applySettings(const ParameterFile& file, SetupSettings& settings) {
    // The texts reach the settings only here, in file order, through SetupSettings::enter.
    for (const SettingText& s : file.settings) settings.enter(s.field, s.text);
}

std::optional<LoadError> loadParameterFile(const std::filesystem::path& home, GameParameters& params, SetupSettings& settings) {
    // `params` is assigned only after the whole file parsed, so an error return leaves both
    // `params` and `settings` untouched.
    Loaded<ParameterFile> file = readParameterFile(home / kParameterFile);
    if (!file) return file.error();
    params = file->params;
    applySettings(*file, settings);
    return std::nullopt;
}

}  // namespace zentrik
