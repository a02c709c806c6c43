#pragma once
// Gathers what the battle script's header says about a battle at its start.

#include "replay/script_writer.h"

namespace zentrik {
class Battle;

ScriptHeader makeScriptHeader(const Battle& battle);

}  // namespace zentrik
