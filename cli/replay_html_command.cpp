// replay-html: makes a battle script (or a recording) into one web page that
// anyone can open in a browser, offline, to watch the battle.

#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "replay/replay_page.h"

namespace zentrik::cli {

int runReplayHtml(const Args& args) {
    std::optional<std::string> script, page, title;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--title" && i + 1 < args.size() && !title) title = args[++i];
        else if (!arg.empty() && arg[0] != '-' && !script) script = arg;
        else if (!arg.empty() && arg[0] != '-' && !page) page = arg;
        else return usage();
    }
    if (!script || !page) return usage();
    const ReplayPageExport result = exportReplayPage(*script, *page, title.value_or(""));
    if (!result.message.empty()) std::cerr << result.message << '\n';
    return result.written ? 0 : 1;
}

}  // namespace zentrik::cli
