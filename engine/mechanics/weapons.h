#pragma once
// The direct-fire commands applied after the dispatch passes: "fire weapon",
// "discharge energy" and "self destruct".

namespace zentrik {
class Battle;

void weapon(Battle& battle);

}  // namespace zentrik
