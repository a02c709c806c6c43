#include "language/command_set.h"

#include <string_view>

#include "core/battle.h"
#include "language/control_statements.h"

namespace zentrik {

namespace {

enum class Match { Whole, Prefix, Anywhere };

struct Command {
    std::string_view text;
    Match match;
    void (*run)(Battle&);
};

// The order in which a dispatch pass tests the statement.
constexpr Command kCommands[] = {
    {"goto", Match::Prefix, gotoStatement},
    {"gosub", Match::Prefix, gosubStatement},
    {"return", Match::Prefix, returnStatement},
};

bool matches(const Command& c, std::string_view s) {
    switch (c.match) {
        case Match::Whole: return s == c.text;
        case Match::Prefix: return s.substr(0, c.text.size()) == c.text;
        case Match::Anywhere: return s.find(c.text) != std::string_view::npos;
    }
    return false;
}

}  // namespace

void dispatchPass(Battle& b) {
    for (const Command& c : kCommands) {
        if (!matches(c, b.turn.currentStatement)) continue;
        c.run(b);
        if (b.turn.anotherPass) return;
    }
}

}  // namespace zentrik
