/*
 * Keeps the battle setup without widgets: one NumericSetting per number row, one flag per switch
 * row and the 3D selection, each indexed in settings-table order. Values arrive by field (enter,
 * setSwitch), by name (set) or from the settings string (loadStoredText). capture copies them all
 * into a BattleSettings. settingsByName and setCapturedSetting convert directly between a
 * BattleSettings and names.
 */
#include "data/setup_settings.h"

#include <cstdint>
#include <utility>

namespace zentrik {

namespace {

// The selections in the string: each resolution has one choice, always selected.
constexpr std::size_t kResolution2DPosition = 21;
// Positions count from 1, so each is written at index position - 1.
constexpr std::size_t kResolution3DPosition = 26;
constexpr std::size_t kMode3DPosition = 28;

// Constructs each NumericSetting from its table row, so numeric_[i] always belongs to
// kNumberSettings[i].
template <std::size_t... I>
std::array<NumericSetting, kNumberSettings.size()> makeNumerics(std::index_sequence<I...>) {
    return {NumericSetting(kNumberSettings[I])...};
}

}  // namespace

SetupSettings::SetupSettings(MessageSink message)
    : message_(std::move(message)), numeric_(makeNumerics(std::make_index_sequence<kNumberSettings.size()>())) {
    for (std::size_t i = 0; i < kSwitchSettings.size(); ++i) switches_[i] = kSwitchSettings[i].designDefault;
}

void SetupSettings::enter(NumberField field, std::string_view text) {
    // While 3D is selected, any text for the battle count is replaced by "1"; other fields take
    // the text as given.
    const bool battlesHeldByMode3D = mode3D_ && field == &BattleSettings::battlesRequested;
    numeric(field).enter(battlesHeldByMode3D ? "1" : text, message_);
}

void SetupSettings::setSwitch(SwitchField field, bool on) {
    switches_[settingIndex(field)] = on;
    // The node is either switched off or placed by hand, never both.
    if (on && field == &BattleSettings::disableNode) switches_[settingIndex(&BattleSettings::positionNode)] = false;
    // Switching one off leaves the other as it is.
    if (on && field == &BattleSettings::positionNode) switches_[settingIndex(&BattleSettings::disableNode)] = false;
}

std::optional<std::string> SetupSettings::set(std::string_view name, std::string_view value) {
    if (const NumberSetting* number = numberSettingNamed(name)) {
        enter(number->field, value);
        return std::nullopt;
    }
    if (const SwitchSetting* flag = switchSettingNamed(name)) {
        // Only the exact texts "0" and "1" are taken; "true" or " 1" is refused.
        if (value != "0" && value != "1")
            return "the switch " + std::string(name) + " takes 0 or 1, not \"" + std::string(value) + "\"";
        setSwitch(flag->field, value == "1");
        return std::nullopt;
    }
    return "unknown setting \"" + std::string(name) + "\"";
}

void SetupSettings::selectMode3D(bool selected) {
    mode3D_ = selected;
    // Deselecting keeps the battle count already entered.
    if (selected) enter(&BattleSettings::battlesRequested, "1");
}

std::string SetupSettings::storedText() const {
    std::string s(kSettingsStringLength, '0');
    for (std::size_t i = 0; i < kSwitchSettings.size(); ++i)
        if (kSwitchSettings[i].storedPosition != 0 && switches_[i]) s[kSwitchSettings[i].storedPosition - 1] = '1';
    s[kResolution2DPosition - 1] = '1';
    s[kResolution3DPosition - 1] = '1';
    s[kMode3DPosition - 1] = mode3D_ ? '1' : '0';
    return s;
}

void SetupSettings::loadStoredText(std::string_view stored) {
    // Positions past the end read '0', so "" turns every stored switch off. Because this goes
    // through setSwitch, when both node switches read '1' the one later in the table wins.
    auto digit = [stored](std::size_t position) { return position <= stored.size() ? stored[position - 1] : '0'; };
    for (const SwitchSetting& s : kSwitchSettings)
        if (s.storedPosition != 0) setSwitch(s.field, digit(s.storedPosition) == '1');
    // A '0' leaves the current selection, so a string cannot deselect 3D.
    if (digit(kMode3DPosition) == '1') selectMode3D(true);
}

BattleSettings SetupSettings::capture() const {
    BattleSettings s;
    for (std::size_t i = 0; i < kNumberSettings.size(); ++i) {
        s.*kNumberSettings[i].field = numeric_[i].value();
        if (kNumberSettings[i].textField) s.*kNumberSettings[i].textField = numeric_[i].text();
    }
    for (std::size_t i = 0; i < kSwitchSettings.size(); ++i) s.*kSwitchSettings[i].field = switches_[i];
    s.mode3D = mode3D_;
    return s;
}

std::vector<std::pair<std::string, std::string>> settingsByName(const BattleSettings& settings) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const NumberSetting& s : kNumberSettings) named.emplace_back(std::string(s.name), std::to_string(settings.*(s.field)));
    for (const SwitchSetting& s : kSwitchSettings) named.emplace_back(std::string(s.name), settings.*(s.field) ? "1" : "0");
    return named;
}

bool setCapturedSetting(BattleSettings& settings, std::string_view name, long long value) {
    if (const NumberSetting* number = numberSettingNamed(name)) {
        // The range is checked before the narrowing cast: 40000 gives false and leaves the
        // settings unchanged. The value goes straight into the field, not through a
        // NumericSetting.
        if (value < INT16_MIN || value > INT16_MAX) return false;
        settings.*(number->field) = static_cast<int16_t>(value);
        return true;
    }
    if (const SwitchSetting* flag = switchSettingNamed(name)) {
        if (value != 0 && value != 1) return false;
        settings.*(flag->field) = value == 1;
        return true;
    }
    return false;
}

}  // namespace zentrik
