#pragma once
// What a statement's text alone decides, kept so that the fast cycle works it
// out once for each text the battle meets rather than at every execution: the
// commands a dispatch pass finds in it, in the order of the tests; the
// statement after a condition's "then"; the outcome of the tests that read
// nothing but the text ("if value", "cmath" without "rnd"); the checks at the
// end of the statement. Plans are kept in a table by their text; the table
// starts afresh when it is full, so a battle's memory does not grow with the
// variety of its statements.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "language/text_outcome.h"

namespace zentrik {

struct Command;
struct StatementPlan;

// A plan met before: valid while the table has not started afresh since.
struct PlanRef {
    const StatementPlan* plan = nullptr;
    uint32_t generation = 0;
};

struct StatementPlan {
    std::string text;
    uint64_t hash = 0;

    // One command the statement matches, in the order of the tests.
    struct Step {
        const Command* command = nullptr;  // row of the command table
        bool recognised = false;  // matching it recognises the statement
        int8_t holds = -1;        // a condition that reads only the text: 1 holds, 0 not; -1 reads the battle
        // A condition's statement after "then", as a part of this text.
        uint32_t tailFrom = 0, tailLength = 0;
        // What a command that reads only the text makes of it ("cmath").
        TextOutcome outcome;
        mutable PlanRef next;  // the plan of the tail or of the rewrite, once met
    };
    static constexpr std::size_t kMostSteps = 6;
    std::array<Step, kMostSteps> steps{};
    std::size_t stepCount = 0;
    bool complete = true;  // false: more matches than steps, dispatch it the long way

    // "if value" leaves its words in the token list even when its outcome is
    // known: where the words it compares (3 to 5) stand, and how many words
    // there are. Nothing reads the first two from the list.
    std::array<std::pair<uint32_t, uint32_t>, 3> comparedWords{};
    int wordCount = 0;

    // The checks at the end of the statement, for a statement that is no
    // longer rewritten: the status they give from a status, without and with
    // a next line that lacks the keyword "value".
    std::array<int16_t, 4> endStatus{};      // by the status the statement arrived at
    bool endsRecognised = false;             // "iff code", "end if" or "endif" in it
    bool namesWeapon = false;                // a weapon command, carried out after the passes
};

// The plans met so far, by text.
class PlanTable {
public:
    static constexpr std::size_t kCapacity = 4096;
    PlanTable() : PlanTable(kCapacity) {}
    explicit PlanTable(std::size_t capacity);

    // The plan of `text`, when the reference is to it or the table holds it;
    // nullptr otherwise, with the text's hash for `add`.
    const StatementPlan* find(std::string_view text, const PlanRef& hint, uint64_t& hash) const;
    // A new plan for `text`, its text and hash set; the table starts afresh first when full.
    StatementPlan& add(std::string_view text, uint64_t hash);
    uint32_t generation() const { return generation_; }
    PlanRef refer(const StatementPlan& plan) const { return {&plan, generation_}; }
    bool holds(const PlanRef& ref) const { return ref.plan != nullptr && ref.generation == generation_; }

private:
    std::size_t capacity_;
    uint32_t generation_ = 1;
    std::deque<StatementPlan> plans_;  // grows at the end only: their places stay put
    std::vector<int32_t> slots_;        // open addressing into plans_, -1 for free
};

uint64_t hashText(std::string_view text);

}  // namespace zentrik
