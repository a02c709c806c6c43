#include "core/setting_table.h"

namespace zentrik {

// Every field of the settings that the setup chooses has its row.
static_assert(settingIndex(&BattleSettings::markedUnit) < kNumberSettings.size());
static_assert(settingIndex(&BattleSettings::tournamentOptions) < kSwitchSettings.size());

const NumberSetting* numberSettingNamed(std::string_view name) {
    for (const NumberSetting& s : kNumberSettings)
        if (s.name == name) return &s;
    return nullptr;
}

const SwitchSetting* switchSettingNamed(std::string_view name) {
    for (const SwitchSetting& s : kSwitchSettings)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace zentrik
