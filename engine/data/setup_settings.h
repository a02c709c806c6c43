#pragma once
// The battle setup's own state, without any widgets: the numeric settings
// with their texts and sliders, the switches, the 3D selection, the settings
// string that carries the switches from run to run, and the capture of all of
// it into the settings a battle starts with. The desktop game shows it; the
// command-line runner sets it by name; blob.dat and scenarios load it. Every
// setting is a row of the settings table (core/setting_table.h), named here
// by its field.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/setting_table.h"
#include "data/numeric_setting.h"

namespace zentrik {

inline constexpr std::size_t kSettingsStringLength = 28;

class SetupSettings {
public:
    // Every value at its design default, 3D selected. Corrections are reported to `message`.
    explicit SetupSettings(MessageSink message = {});

    NumericSetting& numeric(NumberField field) { return numeric_[settingIndex(field)]; }
    const NumericSetting& numeric(NumberField field) const { return numeric_[settingIndex(field)]; }
    const std::array<NumericSetting, kNumberSettings.size()>& numerics() const { return numeric_; }
    // Enters a text into a numeric setting through its rule.
    void enter(NumberField field, std::string_view text);

    bool switchOn(SwitchField field) const { return switches_[settingIndex(field)]; }
    // Sets a switch, with the node switches excluding each other.
    void setSwitch(SwitchField field, bool on);

    // One setting by the name a player types: a numeric text through its
    // rule, or a switch to "0" or "1". Returns what was wrong, or nothing
    // when it was set.
    std::optional<std::string> set(std::string_view name, std::string_view value);

    // The 3D mode selection: while it is selected the number of battles stays 1.
    bool mode3D() const { return mode3D_; }
    void selectMode3D(bool selected);

    // The 28-character settings string of the switches, and its reader: a
    // missing or short string reads as every check box off; the selections
    // change only on a "1".
    std::string storedText() const;
    void loadStoredText(std::string_view stored);

    BattleSettings capture() const;

private:
    MessageSink message_;
    std::array<NumericSetting, kNumberSettings.size()> numeric_;
    std::array<bool, kSwitchSettings.size()> switches_{};
    bool mode3D_ = true;
};

// Every setting a battle captured, by name with its value as "--set" takes
// it (a number, a switch 0 or 1), in the order of the settings table.
std::vector<std::pair<std::string, std::string>> settingsByName(const BattleSettings& settings);
// Sets one setting a battle captured back by its name, as settingsByName
// gives it: a number the setting's 16 bits hold, or a switch 0 or 1. False for
// another name or a value the setting cannot hold.
bool setCapturedSetting(BattleSettings& settings, std::string_view name, long long value);

}  // namespace zentrik
