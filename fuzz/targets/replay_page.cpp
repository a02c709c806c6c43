// The web page of a battle, made from any battle script a player hands the
// game: whatever the script holds, the battle's data inside the page stays
// one script element that no text from the script can close early.

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/replay_page.h"
#include "replay/script_reader.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::BattleScript script = zentrik::readBattleScript(zentrik::fuzz::bytesOf(data, size));
    if (!script.headerRead) return 0;
    const std::string page = zentrik::makeReplayPage(script, "fuzz");
    const std::string open = "<script id=\"battle-data\" type=\"application/json\">";
    const std::size_t from = page.find(open);
    const std::size_t to = page.find('<', from + open.size());
    if (from == std::string::npos || to == std::string::npos || page.compare(to, 9, "</script>") != 0) __builtin_trap();
    return 0;
}
