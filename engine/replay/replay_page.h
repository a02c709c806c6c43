#pragma once
// The web page of a battle: one file that anyone can open in a browser,
// offline, to watch a battle script. The battle's records travel packed
// inside it, with the page's own script and style; the page replays them by
// the same reading of the records as the viewer.

#include <filesystem>
#include <string>
#include <string_view>

#include "replay/script_reader.h"

namespace zentrik {

// The whole page of a script read by readBattleScript (its header read whole).
std::string makeReplayPage(const BattleScript& script, std::string_view title);

struct ReplayPageExport {
    bool written = false;
    // Why no page was written, or what is wrong with a damaged script whose
    // page shows the battle up to its last good record; empty when all went well.
    std::string message;
};

// Reads the battle script (or recording) and writes its page. An empty title
// takes the script's file name without its extension.
ReplayPageExport exportReplayPage(const std::filesystem::path& script, const std::filesystem::path& page,
                                  std::string_view title);

}  // namespace zentrik
