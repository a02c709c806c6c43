#pragma once
// What lives for one turn or one statement of the unit whose turn it is.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zentrik {

constexpr int kTokenCount = 100;

enum StatementStatus : int16_t {
    kNotRecognised = 0,
    kRecognised = 1,
    kIfWithoutThen = 2,
    kAdvancedIfWithoutValue = 3,
};

struct TurnState {
    std::string currentStatement;
    int16_t statementsThisTurn = 0;
    bool turnEnded = false;
    // The turn stands still before its statement (fetched, not yet run): the
    // battle was stepped to it. The turn goes on from there when stepped again.
    bool standing = false;
    // What the player answered the password prompt with, for the statement
    // about to run; taken by it (nothing: cancelled).
    std::optional<std::optional<std::string>> passwordEntry;
    int16_t statementStatus = kNotRecognised;
    bool anotherPass = false;     // a condition held: dispatch the rest again
    bool redrawRequested = false; // moves, turns, launches, weapon use
    std::array<std::string, kTokenCount + 1> tokens{};  // 1..100
    int tokenCount = 0;
};

}  // namespace zentrik
