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

// The battle as the page's script reads it (JSON): what the page carries, and
// what the site hands the same script when it shows a battle.
std::string replayPageData(const BattleScript& script);

// Why a text read by readBattleScript holds no battle to replay.
std::string notBattleScript(const BattleScript& script);

// The page's title for the script at `scriptPath`: the recording's name, but
// for the game's own battle script, whose name says nothing of the battle,
// the programs that fought ("hunter vs sniper").
std::string replayPageTitle(const BattleScript& script, const std::filesystem::path& scriptPath);
// The programs that fought, by their roster names.
std::string fightersTitle(const BattleScript& script);

struct ReplayPageExport {
    bool written = false;
    // Why no page was written, or what is wrong with a damaged script whose
    // page shows the battle up to its last good record; empty when all went well.
    std::string message;
};

// Reads the battle script (or recording) and writes its page. An empty title
// takes replayPageTitle.
ReplayPageExport exportReplayPage(const std::filesystem::path& script, const std::filesystem::path& page,
                                  std::string_view title);

}  // namespace zentrik
