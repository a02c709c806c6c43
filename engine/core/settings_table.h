#pragma once
// The battle settings table printed in front of the narrative when the
// "Show battle settings in summary" switch is on.

#include <string>

namespace zentrik {
class Battle;

std::string settingsTable(const Battle& battle);

}  // namespace zentrik
