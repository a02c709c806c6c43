#include "data/setup_settings.h"

#include <cstdint>
#include <utility>

namespace zentrik {

namespace {

struct NumericField {
    NumericSettingRule rule;
    int16_t BattleSettings::*field;
};

constexpr int kLargest16 = 32767;

// Name, default, rule, limits, message, slider, typing limit; the field it fills.
constexpr NumericField kNumericFields[kNumericSettingCount] = {
    {{"flagAmmo", "30", EntryRule::Maximum, 0, 9999, "9999 is the Maximum allowed.(t3)", true, 0, 9999, 0},
     &BattleSettings::flagAmmo},
    {{"flagFuel", "350", EntryRule::Maximum, 0, 9999, "9999 is the Maximum allowed.(t2)", true, 0, 9999, 0},
     &BattleSettings::flagFuel},
    {{"overheatLimit", "30", EntryRule::Clamped, 1, 500, "", true, 0, 500, 0}, &BattleSettings::overheatLimit},
    {{"nodeAmmo", "0", EntryRule::Maximum, 0, 99, "99 is the Maximum allowed.(t20)", true, 0, 99, 0},
     &BattleSettings::nodeAmmo},
    {{"nodeFuel", "0", EntryRule::Maximum, 0, 9999, "9999 is the Maximum allowed.(t7)", true, 0, 9999, 0},
     &BattleSettings::nodeFuel},
    {{"nodePoints", "10", EntryRule::Maximum, 0, 9999, "9999 is the Maximum allowed.(t4)", true, 1, 9999, 0},
     &BattleSettings::nodePoints},
    {{"startAmmo", "30", EntryRule::Maximum, 0, 99, "99 is the Maximum allowed.(t1)", true, 0, 99, 2},
     &BattleSettings::startAmmo},
    {{"maxDamage", "10", EntryRule::Maximum, 0, 99, "99 is the Maximum allowed.(t8)", true, 0, 99, 2},
     &BattleSettings::maxDamage},
    {{"startFuel", "2500", EntryRule::Slider, 0, 0, "", true, 0, 9999, 4}, &BattleSettings::startFuel},
    {{"nodeColumn", "22", EntryRule::Clamped, 1, 43, "", false, 0, 0, 0}, &BattleSettings::nodeColumn},
    {{"nodeRow", "15", EntryRule::Clamped, 1, 30, "", false, 0, 0, 0}, &BattleSettings::nodeRow},
    {{"clickLimit", "0", EntryRule::Slider, 0, 0, "", true, 0, kLargest16, 0}, &BattleSettings::clickLimit},
    {{"battlesRequested", "1", EntryRule::Slider, 0, 0, "", true, 1, kLargest16, 0},
     &BattleSettings::battlesRequested},
    {{"markedUnit", "1", EntryRule::Clamped, 1, 10, "", true, 1, 10, 0}, &BattleSettings::markedUnit},
};

// Field name, position in the settings string (0: not carried), design default.
struct SwitchField {
    std::string_view name;
    std::size_t position;
    bool designDefault;
    bool BattleSettings::*field;
};

constexpr SwitchField kSwitchFields[kSwitchCount] = {
    {"soundOn", 1, false, &BattleSettings::soundOn},
    {"debugOn", 2, false, &BattleSettings::debugOn},
    {"showNames", 3, false, &BattleSettings::showNames},
    {"disableIff", 6, false, &BattleSettings::disableIff},
    {"disableNode", 7, false, &BattleSettings::disableNode},
    {"lastAliveFuelBonus", 8, false, &BattleSettings::lastAliveFuelBonus},
    {"bloodMode", 9, true, &BattleSettings::bloodMode},
    {"endOnQueenDeath", 10, true, &BattleSettings::endOnQueenDeath},
    {"positionNode", 11, false, &BattleSettings::positionNode},
    {"disableOverheat", 15, false, &BattleSettings::disableOverheat},
    {"showSettingsInSummary", 16, false, &BattleSettings::showSettingsInSummary},
    {"endWhenNoMovement", 24, true, &BattleSettings::endWhenNoMovement},
    {"tournamentOptions", 0, true, &BattleSettings::tournamentOptions},
};

// The selections in the string: each resolution has one choice, always selected.
constexpr std::size_t kResolution2DPosition = 21;
constexpr std::size_t kResolution3DPosition = 26;
constexpr std::size_t kMode3DPosition = 28;

template <std::size_t... I>
std::array<NumericSetting, kNumericSettingCount> makeNumerics(std::index_sequence<I...>) {
    return {NumericSetting(kNumericFields[I].rule)...};
}

std::size_t numericIndex(std::string_view name) {
    for (std::size_t i = 0; i < kNumericSettingCount; ++i)
        if (kNumericFields[i].rule.name == name) return i;
    return kNumericSettingCount;
}

std::size_t switchIndex(std::string_view name) {
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        if (kSwitchFields[i].name == name) return i;
    return kSwitchCount;
}

}  // namespace

SetupSettings::SetupSettings(MessageSink message)
    : message_(std::move(message)), numeric_(makeNumerics(std::make_index_sequence<kNumericSettingCount>())) {
    for (std::size_t i = 0; i < kSwitchCount; ++i) switches_[i] = kSwitchFields[i].designDefault;
}

NumericSetting* SetupSettings::numeric(std::string_view name) {
    const std::size_t i = numericIndex(name);
    return i < kNumericSettingCount ? &numeric_[i] : nullptr;
}

const NumericSetting* SetupSettings::numeric(std::string_view name) const {
    const std::size_t i = numericIndex(name);
    return i < kNumericSettingCount ? &numeric_[i] : nullptr;
}

bool SetupSettings::enter(std::string_view name, std::string_view text) {
    NumericSetting* setting = numeric(name);
    if (!setting) return false;
    const bool battlesHeldByMode3D = mode3D_ && name == "battlesRequested";
    setting->enter(battlesHeldByMode3D ? "1" : text, message_);
    return true;
}

std::optional<bool> SetupSettings::switchOn(std::string_view name) const {
    const std::size_t i = switchIndex(name);
    if (i == kSwitchCount) return std::nullopt;
    return switches_[i];
}

bool SetupSettings::setSwitch(std::string_view name, bool on) {
    const std::size_t i = switchIndex(name);
    if (i == kSwitchCount) return false;
    switches_[i] = on;
    // The node is either switched off or placed by hand, never both.
    if (on && name == "disableNode") switches_[switchIndex("positionNode")] = false;
    if (on && name == "positionNode") switches_[switchIndex("disableNode")] = false;
    return true;
}

std::optional<std::string> SetupSettings::set(std::string_view name, std::string_view value) {
    if (enter(name, value)) return std::nullopt;
    if (switchOn(name)) {
        if (value != "0" && value != "1")
            return "the switch " + std::string(name) + " takes 0 or 1, not \"" + std::string(value) + "\"";
        setSwitch(name, value == "1");
        return std::nullopt;
    }
    return "unknown setting \"" + std::string(name) + "\"";
}

void SetupSettings::selectMode3D(bool selected) {
    mode3D_ = selected;
    if (selected) enter("battlesRequested", "1");
}

std::string SetupSettings::storedText() const {
    std::string s(kSettingsStringLength, '0');
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        if (kSwitchFields[i].position != 0 && switches_[i]) s[kSwitchFields[i].position - 1] = '1';
    s[kResolution2DPosition - 1] = '1';
    s[kResolution3DPosition - 1] = '1';
    s[kMode3DPosition - 1] = mode3D_ ? '1' : '0';
    return s;
}

void SetupSettings::loadStoredText(std::string_view stored) {
    auto digit = [stored](std::size_t position) { return position <= stored.size() ? stored[position - 1] : '0'; };
    for (const SwitchField& f : kSwitchFields)
        if (f.position != 0) setSwitch(f.name, digit(f.position) == '1');
    if (digit(kMode3DPosition) == '1') selectMode3D(true);
}

BattleSettings SetupSettings::capture() const {
    BattleSettings s;
    for (std::size_t i = 0; i < kNumericSettingCount; ++i) s.*kNumericFields[i].field = numeric_[i].value();
    s.startAmmoText = numeric("startAmmo")->text();
    s.maxDamageText = numeric("maxDamage")->text();
    s.startFuelText = numeric("startFuel")->text();
    for (std::size_t i = 0; i < kSwitchCount; ++i) s.*kSwitchFields[i].field = switches_[i];
    s.mode3D = mode3D_;
    return s;
}

std::vector<std::pair<std::string, std::string>> settingsByName(const BattleSettings& settings) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const NumericField& f : kNumericFields)
        named.emplace_back(std::string(f.rule.name), std::to_string(settings.*(f.field)));
    for (const SwitchField& f : kSwitchFields) named.emplace_back(std::string(f.name), settings.*(f.field) ? "1" : "0");
    return named;
}

bool setCapturedSetting(BattleSettings& settings, std::string_view name, long long value) {
    if (const std::size_t i = numericIndex(name); i < kNumericSettingCount) {
        if (value < INT16_MIN || value > INT16_MAX) return false;
        settings.*(kNumericFields[i].field) = static_cast<int16_t>(value);
        return true;
    }
    if (const std::size_t i = switchIndex(name); i < kSwitchCount) {
        if (value != 0 && value != 1) return false;
        settings.*(kSwitchFields[i].field) = value == 1;
        return true;
    }
    return false;
}

}  // namespace zentrik
