#pragma once
// Reads a battle script back: the header and every event record. A truncated
// or damaged script gives everything up to its last good record and says
// where reading stopped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/record_codes.h"
#include "replay/script_writer.h"

namespace zentrik {

struct ScriptEvent {
    char type = ' ';
    int puppetId = 0;
    char action = ' ';
    int px = 0;
    long py = 0;

    record::Code code() const { return {type, action}; }
};

struct BattleScript {
    ScriptHeader header;
    std::vector<ScriptEvent> events;
    bool headerRead = false;  // the header was read whole: there is a battle to replay
    bool complete = true;  // false when reading stopped at a damaged line
    std::size_t badLine = 0;  // 1-based line where reading stopped, 0 when complete
    std::string error;
};

// Parses one event record ("C 0 F 4  3"); false when the line is not one.
bool parseEvent(std::string_view line, ScriptEvent& event);
BattleScript readBattleScript(std::string_view text);
// The same, handing each event record to `onEvent` as it is read instead of
// keeping them: a reader of long scripts stores them in its own form.
BattleScript readBattleScript(std::string_view text, const std::function<void(const ScriptEvent&)>& onEvent);

}  // namespace zentrik
