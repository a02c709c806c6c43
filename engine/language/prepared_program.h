#pragma once
// What the fast statement cycle keeps of each unit's program between
// statements. Preparing a line gives the same text every time up to the
// substitution of its variables, so each line is prepared once: blanks
// collapsed, label and if-block tests made, operator blanks inserted, its
// words sorted into plain words and variables, and, when it names no
// variable, the finished statement. The fetch jumps over blank and comment
// lines, and "goto" finds its label in a table. A change of any line (a data
// link insertion) makes the program prepare itself again before its next use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/unit.h"
#include "language/ai_program.h"
#include "language/statement_plan.h"
#include "language/statement_text.h"
#include "language/system_variables.h"
#include "language/variables.h"

namespace zentrik {

// A line as the preparation leaves it before substitution, under one chain of
// if-block headers (none for a label line or outside every block).
struct PreparedText {
    bool ready = false;
    std::string headers;      // the if-block headers it was prepared under
    std::string working;      // headers, a blank and the line: what a block header pushes
    bool opensBlock = false;  // an if-block header
    std::string text;         // after the operator blanks, case kept
    bool substitutes = false;
    HeaderStatement header = HeaderStatement::None;  // when it does not substitute
    std::string statement;                           // when it does not: trimmed, lower case
    mutable PlanRef plan;                            // the plan of that statement, once met

    // Substitution joins the words of the text, each after a blank: the text
    // itself after a blank, with every variable word replaced by its value.
    bool tooManyWords = false;  // substitution abandons the statement
    struct Word {
        uint32_t from = 0, length = 0;  // where the word stands in `text`
        VariableWord names;
        int number = 0;                      // 1 for the first word
        SystemNumber wholeNumber = nullptr;  // a system variable read as a number
    };
    std::vector<Word> words;      // every word
    std::vector<Word> variables;  // the words that name a variable, placed in `lowered`
    std::string lowered;          // a blank and the text, lower case
    // Whether the statement is no header statement, whatever the values: its
    // first word with a character is a plain word that begins no header.
    bool plainHeader = false;

    // The values its variables had at the last substitution (the texts one
    // after the other, with where each ends; the whole numbers as numbers) and
    // the statement they gave. A program mostly reads the same values again,
    // and then the statement is that one.
    struct Substitution {
        bool known = false;
        std::string values;
        std::vector<uint32_t> ends;
        std::vector<long long> numbers;
        std::string statement;
    };
    mutable Substitution last;
};

struct PreparedLine {
    std::string collapsed;
    bool label = false;
    bool endIf = false;
    PreparedText outside;  // outside every if-block
    PreparedText inside;   // under the if-block headers met last
};

class PreparedProgram {
public:
    // Prepares the program afresh when its lines have changed since the last call.
    void sync(const AiProgram& program) {
        if (!built_ || version_ != program.version) rebuild(program);
    }

    bool hasExecutableLine() const { return next_[1] < kMaxProgramLines; }
    // The first line from `from` (1..2001) on that the fetch stops at, or 2002.
    int nextExecutable(int from) const { return next_[static_cast<std::size_t>(from)]; }
    // An executable line (one nextExecutable gave).
    PreparedLine& line(int n) { return lines_[static_cast<std::size_t>(entry_[static_cast<std::size_t>(n)])]; }
    // The line prepared under `headers` (nullptr: outside every block).
    const PreparedText& text(PreparedLine& line, const std::string* headers) {
        PreparedText& p = headers ? line.inside : line.outside;
        if (!p.ready || (headers && p.headers != *headers)) prepare(p, line, headers);
        return p;
    }
    // Whether line n (1..2002) is written "if ~" or "if #".
    bool lacksValue(int n) const { return lacksValue_[static_cast<std::size_t>(n)] != 0; }
    // The line of a label as "goto" names it (any case, blanks around it), 0 when none.
    int labelLine(std::string_view label) const;
    // The same, for a label as last asked in the same words: a program mostly
    // jumps to the same few labels, so each wording is searched for once.
    int jumpLine(std::string_view label);

private:
    void rebuild(const AiProgram& program);
    static void prepare(PreparedText& p, const PreparedLine& line, const std::string* headers);

    bool built_ = false;
    uint64_t version_ = 0;
    std::vector<int16_t> next_;   // 1..2002
    std::vector<int16_t> entry_;  // line -> index into lines_, -1 for a skipped line
    std::vector<PreparedLine> lines_;
    std::vector<uint8_t> lacksValue_;                      // 1..2002
    std::vector<std::pair<std::string, int16_t>> labels_;  // lower case with the colon; the first line of each
    struct Jump {
        std::string asked;  // the label as the statement wrote it
        int line = 0;
    };
    std::array<Jump, 4> jumps_{};
    std::size_t jumpCount_ = 0;  // how many of jumps_ hold an answer; the next one replaced is jumpCount_ % 4
};

// Where the next dispatch pass may find the plan of its statement: a
// reference kept with the line or with the plan the statement came from, which
// learns the plan when it had none. An exact one is known to be the plan of
// the statement (the statement was just made from that line or that plan).
struct PlanHint {
    PlanRef ref;
    PlanRef* owner = nullptr;
    bool exact = false;

    void point(PlanRef& at, bool isExact) {
        ref = at;
        owner = &at;
        exact = isExact;
    }
    void forget() { *this = {}; }
};

// The prepared programs of the ten units, the plans of the statements met,
// and the room the fast cycle works in.
struct PreparedPrograms {
    std::array<PreparedProgram, kMaxUnits + 1> units;
    PlanTable plans;
    PlanHint next;        // for the next dispatch pass
    PlanRef last;         // the plan of the last pass
    std::string scratch;  // a statement while its variables are substituted, or a value
};

}  // namespace zentrik
