// replay-html: makes a battle script (or a recording) into one web page that
// anyone can open in a browser, offline, to watch the battle.

#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "replay/replay_page.h"

namespace zentrik::cli {

int runReplayHtml(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {"--title"});
    if (!line || !operandCount(*line, {2, 2, "replay-html needs a battle script and the page to write",
                                       "replay-html makes one page of one battle script"}))
        return usage();
    const ReplayPageExport result =
        exportReplayPage(line->operands[0], line->operands[1], line->last("--title").value_or(""));
    if (!result.message.empty()) std::cerr << result.message << '\n';
    return result.written ? 0 : 1;
}

}  // namespace zentrik::cli
