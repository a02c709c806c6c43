#include "data/parameter_file.h"

#include <cmath>
#include <cstdlib>

#include "core/numeric.h"
#include "core/parameter_rows.h"
#include "core/text_util.h"
#include "data/text_file.h"

namespace zentrik {

namespace {

enum class Table { Points, Burn, Damage, Fuel, Ammo, QueenPenalty };

struct TableKey {
    std::string_view key;
    Table table;
    int index;
};

// Key, table and the event index it sets. The keys were numbered before the
// events were, hence the shuffle.
constexpr TableKey kTableKeys[] = {
    {"s2", Table::Points, 10},  {"s3", Table::Points, 2},   {"s4", Table::Points, 11},  {"s5", Table::Points, 3},
    {"s6", Table::Points, 12},  {"s7", Table::Points, 4},   {"s8", Table::Points, 13},  {"s9", Table::Points, 5},
    {"s10", Table::Points, 14}, {"s11", Table::Points, 6},  {"s12", Table::Points, 16}, {"s13", Table::Points, 15},
    {"s14", Table::Points, 18}, {"s15", Table::Points, 17}, {"s16", Table::Points, 8},  {"s17", Table::Points, 20},
    {"s20", Table::Points, 21}, {"s21", Table::Points, 22}, {"s22", Table::Points, 23}, {"s23", Table::Points, 24},
    {"s19", Table::QueenPenalty, 0},
    {"b2", Table::Burn, 10},    {"b3", Table::Burn, 2},     {"b4", Table::Burn, 11},    {"b5", Table::Burn, 3},
    {"b6", Table::Burn, 12},    {"b7", Table::Burn, 4},     {"b8", Table::Burn, 13},    {"b9", Table::Burn, 5},
    {"b10", Table::Burn, 14},   {"b11", Table::Burn, 6},    {"b12", Table::Burn, 16},   {"b13", Table::Burn, 15},
    {"b14", Table::Burn, 18},   {"b15", Table::Burn, 17},   {"b16", Table::Burn, 1},    {"b17", Table::Burn, 7},
    {"b18", Table::Burn, 8},    {"b19", Table::Burn, 9},    {"b20", Table::Burn, 20},   {"b21", Table::Burn, 21},
    {"b22", Table::Burn, 22},   {"b23", Table::Burn, 23},   {"b24", Table::Burn, 24},   {"b25", Table::Burn, 25},
    {"d3", Table::Damage, 10},  {"d4", Table::Damage, 2},   {"d5", Table::Damage, 11},  {"d6", Table::Damage, 3},
    {"d7", Table::Damage, 12},  {"d8", Table::Damage, 4},   {"d9", Table::Damage, 13},  {"d10", Table::Damage, 5},
    {"d11", Table::Damage, 14}, {"d12", Table::Damage, 6},  {"d13", Table::Damage, 16}, {"d14", Table::Damage, 15},
    {"d15", Table::Damage, 18}, {"d16", Table::Damage, 17}, {"d17", Table::Damage, 1},  {"d18", Table::Damage, 7},
    {"d19", Table::Damage, 8},  {"d20", Table::Damage, 9},  {"d21", Table::Damage, 21}, {"d22", Table::Damage, 22},
    {"d23", Table::Damage, 23}, {"d24", Table::Damage, 24},
    {"f3", Table::Fuel, 1},     {"f4", Table::Fuel, 2},     {"f8", Table::Fuel, 6},     {"f9", Table::Fuel, 5},
    {"a3", Table::Ammo, 1},     {"a4", Table::Ammo, 2},     {"a5", Table::Ammo, 3},     {"a8", Table::Ammo, 6},
    {"a9", Table::Ammo, 5},
};

struct SettingKey {
    std::string_view key;
    std::string_view setting;
};

constexpr SettingKey kSettingKeys[] = {
    {"m2", "clickLimit"}, {"m3", "battlesRequested"}, {"m4", "overheatLimit"}, {"s18", "nodePoints"},
    {"d2", "maxDamage"},  {"f2", "startFuel"},        {"f6", "nodeFuel"},      {"f7", "flagFuel"},
    {"a2", "startAmmo"},  {"a6", "nodeAmmo"},         {"a7", "flagAmmo"},
};


// The whole value must be a number: sign, digits, decimal point, exponent.
std::optional<double> parseNumber(const std::string& text) {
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
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Stores one table value; false when it does not fit its table.
bool store(GameParameters& p, const TableKey& key, double value) {
    const auto at = static_cast<std::size_t>(key.index);
    if (key.table == Table::Damage) {
        const auto factor = static_cast<float>(value);
        if (!std::isfinite(factor)) return false;
        p.damageFactor[at] = factor;
        return true;
    }
    const double rounded = roundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) return false;
    const auto whole = static_cast<int16_t>(rounded);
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
    if (looksLikeUtf16(text))
        return LoadError{fileName, 1, "the parameter file is saved as UTF-16; save it as plain 8-bit text"};
    ParameterFile file;
    int lineNumber = 0;
    bool anyText = false;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        anyText = anyText || !trimBlanks(line).empty();
        const std::string key = trimBlanks(mid(line, 11, 10));
        const std::string value = trimBlanks(mid(line, 51, 10));
        for (const TableKey& k : kTableKeys) {
            if (k.key != key) continue;
            const std::optional<double> number = parseNumber(value);
            if (!number) return LoadError{fileName, lineNumber, "the value \"" + value + "\" of key " + key + " is not a number"};
            if (!store(file.params, k, *number))
                return LoadError{fileName, lineNumber, "the value " + value + " of key " + key + " is too large"};
        }
        for (const SettingKey& k : kSettingKeys)
            if (k.key == key) file.settings.push_back({std::string(k.setting), value});
    }
    if (!anyText) return LoadError{fileName, 0, "the parameter file is empty"};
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
    for (const SettingText& s : file.settings) settings.enter(s.name, s.text);
}

std::optional<LoadError> loadblob(const std::filesystem::path& home, GameParameters& params, SetupSettings& settings) {
    Loaded<ParameterFile> file = readParameterFile(home / kParameterFile);
    if (!file) return file.error();
    params = file->params;
    applySettings(*file, settings);
    return std::nullopt;
}

}  // namespace zentrik
