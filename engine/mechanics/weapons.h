#pragma once
// The direct-fire commands applied after the dispatch passes: "fire weapon",
// "discharge energy" and "self destruct".

#include <string_view>

namespace zentrik {
class Battle;

void weapon(Battle& battle);
// True for the three statements `weapon` carries out.
bool isWeaponCommand(std::string_view statement);

}  // namespace zentrik
