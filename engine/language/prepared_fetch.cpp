#include "language/prepared_fetch.h"

#include "core/battle.h"
#include "util/text_util.h"
#include "language/execution_cycle.h"
#include "language/if_blocks.h"
#include "language/prepared_program.h"
#include "language/statement_words.h"

namespace zentrik {

namespace {

// Substitution leaves its words in the token list, as the literal reading
// does. The first dispatch pass of the statement empties them again, so they
// need writing only for a unit that will not reach that pass (one that is out
// of the battle or dies at the statement): then "if value" may read words 3
// to 5 there later. Nothing reads the others.
constexpr int kLastKeptToken = static_cast<int>(kLastReadToken);
bool kept(int word) { return word >= static_cast<int>(kFirstReadToken) && word <= kLastKeptToken; }

bool wordsOutliveTheStatement(Battle& b) {
    const Unit& u = b.cur();
    return u.outOfBattle != 0 || u.damage >= b.settings.maxDamage;
}

void lowerFrom(std::string& s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
}

void trimInPlace(std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(0, first);
    while (s.back() == ' ') s.pop_back();
}

// Substitution from the prepared words: each word preceded by a blank, a
// variable by its value.
void substitute(Battle& b, const PreparedText& text, std::string& out) {
    TurnState& t = b.turn;
    out.clear();
    for (const PreparedText::Word& w : text.words) {
        out += ' ';
        const std::size_t start = out.size();
        if (!appendVariableValue(b, w.names, out)) out.append(text.text, w.from, w.length);
        if (kept(w.number)) t.tokens[static_cast<std::size_t>(w.number)].assign(out, start, std::string::npos);
    }
    t.tokenCount = static_cast<int>(text.words.size());
}

// Substitution straight into the finished statement, for a statement that is
// no header statement and a unit whose words need not outlive it: the plain
// words were lower-cased when the line was prepared, the values are lower-cased
// as they go in. When the values are those of the last time, so are the
// statement and its plan.
void substituteByValues(Battle& b, PreparedPrograms& pp, const PreparedText& text, std::string& out) {
    std::string& values = pp.scratch;
    std::vector<uint32_t>& ends = pp.scratchEnds;
    values.clear();
    ends.clear();
    for (const PreparedText::Word& v : text.variables) {
        if (!appendVariableValue(b, v.names, values)) values.append(text.text, v.from - 1, v.length);
        ends.push_back(static_cast<uint32_t>(values.size()));
    }
    b.turn.tokenCount = static_cast<int>(text.words.size());
    PreparedText::Substitution& last = text.last;
    if (last.known && sameText(values, last.values) && ends == last.ends) {
        out = last.statement;
        pp.next.point(text.plan, true);
        return;
    }
    out.clear();
    std::size_t cursor = 0, from = 0;
    for (std::size_t i = 0; i < text.variables.size(); ++i) {
        const PreparedText::Word& v = text.variables[i];
        out.append(text.lowered, cursor, v.from - cursor);
        const std::size_t start = out.size();
        out.append(values, from, ends[i] - from);
        lowerFrom(out, start);
        from = ends[i];
        cursor = v.from + v.length;
    }
    out.append(text.lowered, cursor, std::string::npos);
    trimInPlace(out);
    last.known = true;
    last.values.swap(values);
    last.ends.swap(ends);
    last.statement = out;
    text.plan = {};  // it was the plan of other values
    pp.next.point(text.plan, false);
}

}  // namespace

bool fetchPrepared(Battle& b, PreparedPrograms& pp) {
    ProgramState& p = b.cur().program;
    PreparedProgram& program = pp.units[static_cast<std::size_t>(b.currentUnit)];
    program.sync(b.program(b.currentUnit));
    pp.next.forget();
    if (p.programCounter < 1 || !program.hasExecutableLine()) return false;

    // The fetch: over blank and comment lines, starting over after line 2001.
    int pc = p.programCounter;
    for (;;) {
        if (pc >= kMaxProgramLines) {
            pc = 1;
            closeIfBlocks(p);
        }
        pc = program.nextExecutable(pc);
        if (pc < kMaxProgramLines) break;
    }
    p.programCounter = static_cast<int16_t>(pc);

    // Everything that can fail is known before anything changes.
    PreparedLine& line = program.line(pc);
    IfBlockMove move;
    move.label = line.label;
    move.endIf = !line.label && line.endIf;
    if (move.endIf && p.ifDepth < 1) return false;
    const PreparedText& text = program.text(line, enclosingHeaders(p, move.label, move.endIf));
    move.opens = text.opensBlock;
    if (move.opens) move.slot = freeIfSlot(p);
    if (ifBlockMoveFails(p, move) || (text.substitutes && text.tooManyWords)) return false;
    makeIfBlockMove(b.turn, p, move, text.working);
    if (!text.substitutes) {
        if (text.header != HeaderStatement::None) applyHeaderStatement(b, text.header, text.text);
        b.turn.currentStatement = text.statement;
        pp.next.point(text.plan, true);
        return true;
    }
    if (text.plainHeader && !wordsOutliveTheStatement(b)) {
        substituteByValues(b, pp, text, b.turn.currentStatement);
        return true;
    }
    pp.next.point(text.plan, false);  // the values are often those of the last time
    std::string& s = pp.scratch;
    substitute(b, text, s);
    applyHeaderStatement(b, headerStatementOf(s), s);
    assignLowerTrimmed(b.turn.currentStatement, s);
    return true;
}

}  // namespace zentrik
