#pragma once
// One row of the Quellish vocabulary: the text of a command or condition, how
// a statement matches it, and what a match does. The command set keeps the rows
// in the order the game tests them; both statement cycles and the verifier read
// the same rows, so they cannot disagree about a statement.

#include <optional>
#include <string_view>

#include "util/text_util.h"
#include "language/conditions.h"
#include "language/text_outcome.h"

namespace zentrik {
class Battle;

struct Command {
    enum class Match {
        Whole,     // the statement is the command
        Prefix,    // the statement begins with the command; the rest are arguments
        Anywhere,  // the command's text occurs somewhere in the statement
    };

    enum class Kind {
        Action,     // recognised whenever it matches
        Checked,    // acts on every match, recognised only in the forms `recognises` accepts
        Condition,  // recognised; when it holds, the statement after "then" is dispatched anew
        Weapon,     // no pass tests it: recognised and carried out once the passes are over
    };

    std::string_view text;
    Match match;
    Kind kind;
    void (*act)(Battle&) = nullptr;
    bool (*recognises)(std::string_view) = nullptr;
    ConditionTest holds = nullptr;
    ConditionTail tail = nullptr;
    // The same from the text alone, for the plans of the fast cycle (only
    // "if value" and "cmath" have them).
    std::optional<bool> (*holdsByText)(std::string_view) = nullptr;
    TextOutcome (*actByText)(std::string_view) = nullptr;
};

inline bool matches(const Command& c, std::string_view statement) {
    switch (c.match) {
        case Command::Match::Whole: return statement == c.text;
        case Command::Match::Prefix: return startsWith(statement, c.text);
        case Command::Match::Anywhere: return contains(statement, c.text);
    }
    return false;
}

}  // namespace zentrik
