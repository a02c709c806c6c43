#include "language/execution_cycle.h"

#include <cstdio>
#include <utility>

#include "core/battle.h"
#include "core/death.h"
#include "core/picture_codes.h"
#include "core/text_util.h"
#include "language/command_set.h"
#include "language/prepared_fetch.h"
#include "language/statement_words.h"
#include "language/variables.h"
#include "mechanics/projectiles.h"
#include "mechanics/weapons.h"

namespace zentrik {

namespace {

constexpr int kStatementsPerTurn = 10;

// The title is made again only when the click, the battle or the number of
// battles has changed, and compared with the window's only when one of them or
// the window's title has changed.
void updateTitle(Battle& b) {
    if (b.literalPath) {
        std::string title;
        b.writeWindowTitle(title);
        b.setTitle(std::move(title));
        return;
    }
    PreparedPrograms& p = b.prepared;
    if (!sameText(p.titleClick, b.clickLabel) || p.titleBattle != b.battleNumber ||
        p.titleOf != b.settings.battlesRequested) {
        p.titleClick = b.clickLabel;
        p.titleBattle = b.battleNumber;
        p.titleOf = b.settings.battlesRequested;
        b.writeWindowTitle(p.title);
        p.titleCompared.reset();
    }
    if (p.titleCompared == b.titleChanges) return;
    if (!sameText(b.titleText, p.title)) b.setTitle(p.title);
    p.titleCompared = b.titleChanges;
}

// Redraws the unit after a move, turn, launch or shot: its picture by shield,
// heading and an animation phase that alternates at every redraw.
void redrawUnit(Battle& b) {
    Unit& u = b.cur();
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.drawit(col * w, row * h, w, h);
    if (u.heading >= 1 && u.heading <= 4)
        b.paintit(picture::tankAtRest(u.shield == 1, u.shieldShown == 1, u.heading), u.x, u.y, w, h);
    u.shieldShown = u.shieldShown == 1 ? 0 : 1;
    if (b.currentUnit == b.settings.markedUnit) b.paintit(picture::kMarkedUnit, u.x, u.y, w, h);
    if (u.queen == -1) b.paintit(picture::kQueen, u.x, u.y, w, h);
}

// The plan of the statement as the passes leave it: that of the last pass, as
// no command changes the statement without another pass. None on the literal path.
const StatementPlan* finalPlan(const Battle& b) {
    if (b.literalPath) return nullptr;
    const PlanRef& last = b.prepared.last;
    return b.prepared.plans.holds(last) && last.plan->text.size() == b.turn.currentStatement.size() ? last.plan
                                                                                                      : nullptr;
}

void endOfStatementChecks(Battle& b, const StatementPlan* plan) {
    const int pc = b.cur().program.programCounter;
    const bool onProgram = pc >= 1 && pc <= kMaxProgramLines;
    if (b.literalPath) {
        const std::string& next = onProgram ? b.program(b.currentUnit).line(pc) : std::string();
        b.turn.statementStatus = endOfStatementStatus(b.turn.statementStatus, b.turn.currentStatement, next);
        return;
    }
    PreparedProgram& program = b.prepared.units[static_cast<std::size_t>(b.currentUnit)];
    program.sync(b.program(b.currentUnit));
    const bool nextLacksValue = onProgram && program.lacksValue(pc);
    int16_t& status = b.turn.statementStatus;
    if (plan != nullptr && status >= 0 && status < static_cast<int16_t>(plan->endStatus.size())) {
        const int16_t withoutValue = plan->endsRecognised ? kRecognised : kAdvancedIfWithoutValue;
        status = nextLacksValue ? withoutValue : plan->endStatus[static_cast<std::size_t>(status)];
        return;
    }
    status = statusAtEnd(status, b.turn.currentStatement, nextLacksValue);
}

// The cell the unit stands in. The fast cycle works it out again only when the
// unit has moved.
std::pair<int, int> unitCell(Battle& b, const Unit& u) {
    if (b.literalPath) return {b.columnOf(u), b.rowOf(u)};
    CellMemo& m = b.prepared.cells[static_cast<std::size_t>(b.currentUnit)];
    const uint64_t key = CellMemo::keyOf(u.x, u.y, b.arena.cellWidth, b.arena.cellHeight);
    if (!m.known || m.key != key) m = {true, key, b.columnOf(u), b.rowOf(u)};
    return {m.column, m.row};
}

enum class Fetched { Statement, Nothing, Failed };

// The next statement as the game describes it: the line fetched and prepared
// afresh. A program with nothing to run idles; a line whose preparation fails
// still goes through the frame as it was fetched, and ends the turn.
Fetched fetchLiterally(Battle& b) {
    TurnState& t = b.turn;
    std::string working;
    try {
        if (!fetchStatement(b, working)) return Fetched::Nothing;
        t.currentStatement = working;
        prepareStatement(b, working);
    } catch (const StatementFailure&) {
        do_action(b);
        ++t.statementsThisTurn;
        if (b.cur().program.traceOn == 1)
            b.recordit(b.cur().name + " Fatal error >> " + working + " " + std::to_string(t.statementsThisTurn));
        return Fetched::Failed;
    }
    t.currentStatement = toLower(trimBlanks(working));
    return Fetched::Statement;
}

void reportStatus(Battle& b) {
    const char* message = nullptr;
    switch (b.turn.statementStatus) {
        case kNotRecognised: message = "??? Unrecognized command ??? >>> "; break;
        case kIfWithoutThen: message = "??? IF statement missing THEN ??? >>> "; break;
        case kAdvancedIfWithoutValue:
            message = "??? Advanced IF statement missing variables without VALUE keyword  on or near this line ??? >>> ";
            break;
        default: return;
    }
    b.recordit(message + b.turn.currentStatement);
}

}  // namespace

int16_t endOfStatementStatus(int16_t status, const std::string& s, const std::string& nextLine) {
    return statusAtEnd(status, s, lacksValueKeyword(nextLine));
}

void closeIfBlocks(ProgramState& p) {
    for (std::string& slot : p.ifStack) slot.clear();
    p.ifDepth = 0;
}

void applyHeaderStatement(Battle& b, HeaderStatement header, std::string_view prepared) {
    if (header == HeaderStatement::None) return;
    b.turn.statementStatus = kRecognised;
    Unit& u = b.cur();
    switch (header) {
        case HeaderStatement::Name: {
            char num[16];
            std::snprintf(num, sizeof num, "#%02d ", b.currentUnit);
            u.name.assign(num).append(midView(prepared, 6, 10));
            break;
        }
        case HeaderStatement::Author: u.author.assign(midView(prepared, 8, 30)); break;
        case HeaderStatement::Queen:
            if (u.queen == 0)
                b.appendNarrativeLine(b.clickLabel + " " + u.name + " has assumed the Hive Commander (Hive Queen) Role. ");
            u.queen = -1;
            b.savemove(record::kBecomesQueen, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
            break;
        case HeaderStatement::None: break;
    }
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
    working = collapseBlanks(working);
    if (isLabelLine(working)) {
        if (p.ifDepth > 0) closeIfBlocks(p);
    } else {
        if (isEndIf(working)) {
            b.turn.statementStatus = kRecognised;
            if (p.ifDepth < 1) throw StatementFailure("end if without an open block");
            p.ifStack[static_cast<std::size_t>(p.ifDepth)].clear();
            --p.ifDepth;
        }
        if (p.ifDepth > 0) working = p.ifStack[static_cast<std::size_t>(p.ifDepth)] + " " + working;
        if (isIfBlockHeader(working)) {
            std::size_t slot = 1;
            while (slot <= kIfStackSize && !trimBlanks(p.ifStack[slot]).empty()) ++slot;
            if (slot > kIfStackSize) throw StatementFailure("too many open if-blocks");
            p.ifStack[slot] = working;
            ++p.ifDepth;
        }
    }
    if (wantsOperatorBlanks(working)) insertBlanksBeforeOperators(working);
    working = collapseBlanks(working);
    if (mayNameVariables(working)) substituteVariables(b, working);
    applyHeaderStatement(b, headerStatementOf(working), working);
}

void do_action(Battle& b) {
    // The hint the fetch left serves this statement's passes only.
    struct HintScope {
        PlanHint& hint;
        ~HintScope() { hint.forget(); }
    } hintScope{b.prepared.next};
    Unit& u = b.cur();
    if (u.outOfBattle != 0) return;
    if (u.damage >= b.settings.maxDamage) {
        killUnit(b, b.currentUnit);
        return;
    }
    ++b.statementCount;
    try {
        add16(u.program.programCounter, 1);
        TurnState& t = b.turn;
        t.redrawRequested = false;
        for (;;) {
            b.host.serveEvents();
            clearTokens(t, !b.literalPath);
            if (u.program.traceOn == 1) b.recordit(t.currentStatement);
            const auto [column, row] = unitCell(b, u);
            b.arena.at(column, row) = b.currentUnit;
            if (u.ammo > 99) u.ammo = 99;
            if (u.damage > 99) u.damage = 99;
            t.anotherPass = false;
            dispatchPass(b);
            if (!t.anotherPass) break;
        }
        const StatementPlan* plan = finalPlan(b);
        if (plan == nullptr || plan->namesWeapon) weapon(b);
        if (t.redrawRequested && u.outOfBattle == 0) redrawUnit(b);
        endOfStatementChecks(b, plan);
        if (b.tracing()) reportStatus(b);
    } catch (const StatementFailure&) {
        if (u.program.traceOn == 1) b.recordit(u.name + " Fatal error >> " + b.turn.currentStatement);
    }
}

void read_code(Battle& b) {
    TurnState& t = b.turn;
    t.turnEnded = false;
    t.statementsThisTurn = 0;
    Unit& u = b.cur();
    do {
        if (u.missileActive == 1) {
            try {
                mek_missile(b);
            } catch (const StatementFailure&) {
            }
        }
        updateTitle(b);
        t.statementStatus = kNotRecognised;
        if (b.literalPath || !fetchPrepared(b)) {
            if (fetchLiterally(b) != Fetched::Statement) break;
        }
        do_action(b);
        ++t.statementsThisTurn;
        if (t.turnEnded) t.statementsThisTurn = kStatementsPerTurn;
    } while (t.statementsThisTurn < kStatementsPerTurn);
    t.turnEnded = false;
    t.statementsThisTurn = 0;
}

}  // namespace zentrik
