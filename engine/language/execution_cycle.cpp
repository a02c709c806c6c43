#include "language/execution_cycle.h"

#include <cstdio>

#include "core/battle.h"
#include "core/death.h"
#include "core/text_util.h"
#include "language/command_set.h"
#include "language/variables.h"
#include "mechanics/projectiles.h"
#include "mechanics/weapons.h"

namespace zentrik {

namespace {

constexpr int kStatementsPerTurn = 10;

void closeAllBlocks(ProgramState& p) {
    for (std::string& slot : p.ifStack) slot.clear();
    p.ifDepth = 0;
}

void updateTitle(Battle& b) {
    b.setTitle("Zentrik (" + b.clickLabel + ") Battle: " + std::to_string(b.battleNumber) + " of " +
               std::to_string(b.settings.battlesRequested));
}

bool isIfBlockHeader(const std::string& text) {
    std::string t = trimBlanks(text);
    return t.size() > 4 && endsWithNoCase(t, "then");
}

void insertBlanksBeforeOperators(std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        switch (c) {
            case '#': case '~': case '^': case '(': case ')': case '*': case '+': case '-': case '/':
                out += ' ';
                break;
            default: break;
        }
        out += c;
    }
    text.swap(out);
}

void applyHeaderStatements(Battle& b, const std::string& prepared) {
    const std::string t = toLower(trimBlanks(prepared));
    Unit& u = b.cur();
    if (t.compare(0, 4, "name") == 0 && t.size() >= 4) {
        b.turn.statementStatus = kRecognised;
        char num[16];
        std::snprintf(num, sizeof num, "#%02d ", b.currentUnit);
        u.name = num + mid(prepared, 6, 10);
    } else if (t.compare(0, 6, "author") == 0 && t.size() >= 6) {
        b.turn.statementStatus = kRecognised;
        u.author = mid(prepared, 8, 30);
    } else if (t == "queen") {
        b.turn.statementStatus = kRecognised;
        if (u.queen == 0) {
            b.appendNarrativeLine(b.clickLabel + " " + u.name + " has assumed the Hive Commander (Hive Queen) Role. ");
        }
        u.queen = -1;
        b.savemove('C', b.currentUnit - 1, 'Q', b.columnOf(u), b.rowOf(u));
    }
}

// Redraws the unit after a move, turn, launch or shot: its picture by shield,
// heading and an animation phase that alternates at every redraw.
void redrawUnit(Battle& b) {
    Unit& u = b.cur();
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.drawit(col * w, row * h, w, h);
    int base;
    if (u.shield == 1) base = u.shieldShown == 1 ? 32 : 39;
    else base = u.shieldShown == 1 ? 2 : 22;
    if (u.heading >= 1 && u.heading <= 4) b.paintit(base + u.heading - 1, u.x, u.y, w, h);
    u.shieldShown = u.shieldShown == 1 ? 0 : 1;
    if (b.currentUnit == b.settings.markedUnit) b.paintit(16, u.x, u.y, w, h);
    if (u.queen == -1) b.paintit(20, u.x, u.y, w, h);
}

void endOfStatementChecks(Battle& b) {
    const int pc = b.cur().program.programCounter;
    const std::string& next = pc >= 1 && pc <= kMaxProgramLines ? b.program(b.currentUnit).line(pc) : std::string();
    b.turn.statementStatus = endOfStatementStatus(b.turn.statementStatus, b.turn.currentStatement, next);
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
    const std::string t = trimBlanks(s);
    if (t.empty()) status = kRecognised;
    if (contains(s, ":")) status = kRecognised;
    if (t == "end if") status = kRecognised;
    if (contains(s, "if")) status = contains(s, "then") ? kRecognised : kIfWithoutThen;
    if (contains(nextLine, "if ~") || contains(nextLine, "if #")) status = kAdvancedIfWithoutValue;
    if (contains(s, "iff code") || contains(s, "end if") || contains(s, "endif")) status = kRecognised;
    return status;
}

std::string collapseBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

bool fetchStatement(Battle& b, std::string& line) {
    ProgramState& p = b.cur().program;
    const AiProgram& prog = b.program(b.currentUnit);
    // One full cycle through the program is enough to know it has nothing to run.
    for (int looked = 0; looked <= kMaxProgramLines; ++looked) {
        if (p.programCounter >= kMaxProgramLines) {
            p.programCounter = 1;
            closeAllBlocks(p);
        }
        if (p.programCounter < 1) throw StatementFailure("program counter out of range");
        const std::string& raw = prog.line(p.programCounter);
        const std::string trimmed = trimBlanks(raw);
        if (trimmed.empty() || trimmed[0] == ';') {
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
    if (contains(working, ":")) {
        if (p.ifDepth > 0) closeAllBlocks(p);
    } else {
        const std::string t = toLower(trimBlanks(working));
        if (t == "end if" || t == "endif") {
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
    if (containsNoCase(working, "math")) insertBlanksBeforeOperators(working);
    working = collapseBlanks(working);
    if (contains(working, "~") || contains(working, "#")) substituteVariables(b, working);
    applyHeaderStatements(b, working);
}

void do_action(Battle& b) {
    Unit& u = b.cur();
    if (u.outOfBattle != 0) return;
    if (u.damage >= b.settings.maxDamage) {
        killUnit(b, b.currentUnit);
        return;
    }
    try {
        add16(u.program.programCounter, 1);
        TurnState& t = b.turn;
        t.redrawRequested = false;
        for (;;) {
            b.host.serveEvents();
            for (int i = 1; i <= t.tokenCount; ++i) t.tokens[static_cast<std::size_t>(i)].clear();
            t.tokenCount = 0;
            if (u.program.traceOn == 1) b.recordit(t.currentStatement);
            b.arena.at(b.columnOf(u), b.rowOf(u)) = b.currentUnit;
            if (u.ammo > 99) u.ammo = 99;
            if (u.damage > 99) u.damage = 99;
            t.anotherPass = false;
            dispatchPass(b);
            if (!t.anotherPass) break;
        }
        weapon(b);
        if (t.redrawRequested && u.outOfBattle == 0) redrawUnit(b);
        endOfStatementChecks(b);
        reportStatus(b);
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
        std::string working;
        try {
            if (!fetchStatement(b, working)) break;  // nothing to run: the unit idles
            t.currentStatement = working;
            prepareStatement(b, working);
        } catch (const StatementFailure&) {
            // A broken line ends the turn: the raw line still goes through the frame.
            do_action(b);
            ++t.statementsThisTurn;
            if (u.program.traceOn == 1)
                b.recordit(u.name + " Fatal error >> " + working + " " + std::to_string(t.statementsThisTurn));
            break;
        }
        t.currentStatement = toLower(trimBlanks(working));
        do_action(b);
        ++t.statementsThisTurn;
        if (t.turnEnded) t.statementsThisTurn = kStatementsPerTurn;
    } while (t.statementsThisTurn < kStatementsPerTurn);
    t.turnEnded = false;
    t.statementsThisTurn = 0;
}

}  // namespace zentrik
