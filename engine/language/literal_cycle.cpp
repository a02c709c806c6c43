/*
 * Carries out the literal cycle and the fetch, preparation and end-of-statement pieces it shares.
 * fetchStatement finds the next executable line from the program counter. prepareStatement
 * rewrites that line (blanks, enclosing if-headers, operator spacing, variable values) and moves
 * the if-blocks. fetchLiterally runs both and stores the trimmed, lower-case result as the current
 * statement. LiteralCycle hands turns and statements to the shared runners, matches each statement
 * against every command, then finishes it with the weapon command and the end-of-statement status.
 */
#include "language/literal_cycle.h"

#include "core/battle.h"
#include "util/text_util.h"
#include "language/command_set.h"
#include "language/control_statements.h"
#include "language/execution_cycle.h"
#include "language/if_blocks.h"
#include "language/statement_text.h"
#include "language/statement_words.h"
#include "language/unit_turn.h"
#include "language/variables.h"

namespace zentrik {

namespace {

class LiteralCycle final : public StatementCycle {
public:
    CycleKind kind() const override { return CycleKind::Literal; }
    void runTurn(Battle& b) override { runUnitTurnOn(b, *this); }
    void executeStatement(Battle& b) override { executeStatementOn(b, *this); }

    Fetched fetch(Battle& b) { return fetchLiterally(b); }

    void dispatch(Battle& b) {
        clearTokens(b.turn, false);
        dispatchEveryCommand(b);
    }

    void finishStatement(Battle& b) {
        carryOutWeaponCommand(b);
        const int pc = b.cur().program.programCounter;
        const bool onProgram = pc >= 1 && pc <= kMaxProgramLines;
        // When the counter is outside 1..kMaxProgramLines, the next line is taken as empty.
        const std::string& next = onProgram ? b.program(b.currentUnit).line(pc) : std::string();
        b.turn.statementStatus = endOfStatementStatus(b.turn.statementStatus, b.turn.currentStatement, next);
    }

    int labelLine(Battle& b, std::string_view label) override {
        // Labels are searched in the unit's program at every jump; nothing is cached.
        return findLabel(b, b.currentUnit, std::string(label));
    }

    // The literal cycle prepares nothing ahead of the battle.
    void startOfBattle() override {}
};

}  // namespace

std::unique_ptr<StatementCycle> makeLiteralCycle() { return std::make_unique<LiteralCycle>(); }

Fetched fetchLiterally(Battle& b) {
    TurnState& t = b.turn;
    std::string working;
    try {
        if (!fetchStatement(b, working)) return Fetched::Nothing;
        t.currentStatement = working;
        prepareStatement(b, working);
    } catch (const StatementFailure&) {
        executeStatement(b);
        ++t.statementsThisTurn;
        if (b.cur().program.traceOn == 1)
            b.recordTraceLine(b.cur().name + " Fatal error >> " + working + " " + std::to_string(t.statementsThisTurn));
        return Fetched::Failed;
    }
    // Statements are matched in trimmed lower case, after preparation has used the case-kept text.
    t.currentStatement = toLower(trimBlanks(working));
    return Fetched::Statement;
}

bool fetchStatement(Battle& b, std::string& line) {
    ProgramState& p = b.cur().program;
    const AiProgram& prog = b.program(b.currentUnit);
    // One full cycle through the program is enough to know it has nothing to run.
    for (int looked = 0; looked <= kMaxProgramLines; ++looked) {
        if (p.programCounter >= kMaxProgramLines) {
            p.programCounter = 1;
            closeIfBlocks(p);
        }
        if (p.programCounter < 1) throw StatementFailure("program counter out of range");
        const std::string& raw = prog.line(p.programCounter);
        // The counter advances past skipped lines but stays on the returned line.
        if (isSkippedLine(raw)) {
            ++p.programCounter;
            continue;
        }
        line = raw;
        return true;
    }
    return false;
}

void prepareStatement(Battle& b, std::string& working) {
    ProgramState& p = b.cur().program;
    // Blanks are collapsed before the label and "end if" tests, so extra spacing cannot hide them.
    working = collapseBlanks(working);
    IfBlockMove move;
    move.label = isLabelLine(working);
    move.endIf = !move.label && isEndIf(working);
    // This is checked before headers are prepended: an unmatched "end if" fails with the statement
    // already counted as recognised.
    if (move.endIf && p.ifDepth < 1) {
        b.turn.statementStatus = kRecognised;  // the "end if" was recognised before the block was missed
        throw StatementFailure("end if without an open block");
    }
    // A line inside a block runs with the innermost headers in front, so "fire" under "if a > 1
    // then" becomes "if a > 1 then fire".
    if (const std::string* headers = enclosingHeaders(p, move.label, move.endIf)) working = *headers + " " + working;
    // The header test sees the combined text, so a nested header stores its outer headers too.
    move.opens = !move.label && isIfBlockHeader(working);
    if (move.opens) move.slot = freeIfSlot(p);
    // Failures are checked before any change, so a failed move leaves the blocks as they were.
    if (ifBlockMoveFails(p, move)) throw StatementFailure("too many open if-blocks");
    makeIfBlockMove(b.turn, p, move, working);
    if (wantsOperatorBlanks(working)) insertBlanksBeforeOperators(working);
    working = collapseBlanks(working);
    // Variable values are substituted only into lines that may name variables, after operator
    // spacing has split the tokens.
    if (mayNameVariables(working)) substituteVariables(b, working);
    applyHeaderStatement(b, headerStatementOf(working), working);
}

int16_t endOfStatementStatus(int16_t status, const std::string& s, const std::string& nextLine) {
    // Only the next raw line's lack of "value" is passed on, together with the current status and
    // statement.
    return statusAtEnd(status, s, lacksValueKeyword(nextLine));
}

}  // namespace zentrik
