// The battle script 3DBattle.dat, which recordings carry from player to
// player: read whole, and every line of it read as one event record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/text_file.h"
#include "replay/script_reader.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    zentrik::readBattleScript(bytes);
    zentrik::ScriptEvent event;
    for (const std::string& line : zentrik::splitLines(bytes)) zentrik::parseEvent(line, event);
    return 0;
}
