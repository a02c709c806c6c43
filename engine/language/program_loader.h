#pragma once
// Loading the programs of a battle (open_ai) and of the editor (getaifile).

#include <filesystem>
#include <string>

namespace zentrik {
class Battle;
class Host;

// Loads the program files named by the units' aiFile fields when battle.redo is
// set. A file that cannot be loaded shows "A.I. File corruption detected or file
// not found: " + name and clears battle.battleMode.
void open_ai(Battle& battle);

}  // namespace zentrik
