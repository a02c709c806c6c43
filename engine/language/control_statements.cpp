/*
 * Carries out goto, gosub and return by moving the current unit's program counter. Gosub pushes
 * the counter onto the unit's gosub stack before jumping, and return pops it. Labels are found by
 * a linear, case-insensitive scan of the program's lines.
 */
#include "language/control_statements.h"

#include "core/battle.h"
#include "util/text_util.h"

namespace zentrik {

namespace {
// A label on a line after 2000 is never found.
constexpr int kLastSearchedLine = 2000;

bool jumpTo(Battle& b, std::string_view label) {
    const int line = b.cycle().labelLine(b, label);
    // A result of 0 means the label was not found, and the counter stays as it was.
    if (line == 0) return false;
    b.cur().program.programCounter = static_cast<int16_t>(line);
    return true;
}
}  // namespace

int findLabel(const Battle& b, int unitNumber, const std::string& label) {
    return findLabelLine(b.programs[static_cast<std::size_t>(unitNumber)], label);
}

int findLabelLine(const AiProgram& prog, const std::string& label) {
    // Case and surrounding blanks are ignored, so label "Loop" matches the line "  loop:  "; the
    // first matching line wins.
    const std::string wanted = toLower(trimBlanks(label)) + ":";
    for (int n = 1; n <= kLastSearchedLine; ++n)
        if (toLower(trimBlanks(prog.line(n))) == wanted) return n;
    return 0;
}

void gotoStatement(Battle& b) {
    b.turn.statementStatus = kRecognised;
    // The label is read from character 6 on, past "goto "; an unknown label leaves the counter
    // unchanged without failing.
    jumpTo(b, midView(b.turn.currentStatement, 6));
}

void gosubStatement(Battle& b) {
    b.turn.statementStatus = kRecognised;
    ProgramState& p = b.cur().program;
    // The depth is raised before the store, so saved counters occupy slots 1 to kGosubStackSize.
    if (p.gosubDepth >= kGosubStackSize) throw StatementFailure("gosub stack full");
    ++p.gosubDepth;
    p.gosubStack[static_cast<std::size_t>(p.gosubDepth)] = p.programCounter;
    const std::string_view label = midView(b.turn.currentStatement, 7);
    // The return address is pushed even when the label is not found, so a later return pops it.
    const bool found = jumpTo(b, label);
    if (!b.tracing()) return;
    if (found)
        b.recordTraceLine("Executing Subroutine > " + b.program(b.currentUnit).line(p.programCounter));
    else
        b.recordTraceLine("Subroutine not found! > " + std::string(label));
}

void returnStatement(Battle& b) {
    b.turn.statementStatus = kRecognised;
    ProgramState& p = b.cur().program;
    // A return with nothing pushed fails the statement instead of reading slot 0.
    if (p.gosubDepth < 1) throw StatementFailure("return without gosub");
    p.programCounter = p.gosubStack[static_cast<std::size_t>(p.gosubDepth)];
    --p.gosubDepth;
    if (b.tracing()) b.recordTraceLine(">>> returning to line: " + std::to_string(p.programCounter));
}

}  // namespace zentrik
