#pragma once
// The battle setup's own state, without any widgets: the numeric settings
// with their texts and sliders, the switches, the 3D selection, the settings
// string that carries the switches from run to run, and the capture of all of
// it into the settings a battle starts with. The desktop game shows it; the
// command-line runner sets it by field name; blob.dat and scenarios load it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle_settings.h"
#include "data/numeric_setting.h"

namespace zentrik {

inline constexpr std::size_t kNumericSettingCount = 14;
inline constexpr std::size_t kSwitchCount = 13;
inline constexpr std::size_t kSettingsStringLength = 28;

class SetupSettings {
public:
    // Every value at its design default, 3D selected. Corrections are reported to `message`.
    explicit SetupSettings(MessageSink message = {});

    // The numeric setting of that field name ("startAmmo" ...); nullptr for another name.
    NumericSetting* numeric(std::string_view name);
    const NumericSetting* numeric(std::string_view name) const;
    const std::array<NumericSetting, kNumericSettingCount>& numerics() const { return numeric_; }
    // Enters a text into a numeric setting through its rule; false for an unknown name.
    bool enter(std::string_view name, std::string_view text);

    // Switches by field name ("soundOn" ...); nullopt for another name.
    std::optional<bool> switchOn(std::string_view name) const;
    // Sets a switch, with the node switches excluding each other; false for an unknown name.
    bool setSwitch(std::string_view name, bool on);

    // One setting by field name: a numeric text through its rule, or a switch
    // to "0" or "1". Returns what was wrong, or nothing when it was set.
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
    std::array<NumericSetting, kNumericSettingCount> numeric_;
    std::array<bool, kSwitchCount> switches_{};
    bool mode3D_ = true;
};

// Every setting a battle captured, by field name with its value as "--set"
// takes it (a number, a switch 0 or 1), numbers first, in the setup screen's order.
std::vector<std::pair<std::string, std::string>> settingsByName(const BattleSettings& settings);
// Sets one setting a battle captured back by its field name, as settingsByName
// gives it: a number the setting's 16 bits hold, or a switch 0 or 1. False for
// another name or a value the setting cannot hold.
bool setCapturedSetting(BattleSettings& settings, std::string_view name, long long value);

}  // namespace zentrik
