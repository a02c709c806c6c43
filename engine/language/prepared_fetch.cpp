#include "language/prepared_fetch.h"

#include "core/battle.h"
#include "language/execution_cycle.h"
#include "language/if_blocks.h"
#include "language/number_text.h"
#include "language/prepared_program.h"
#include "language/statement_words.h"
#include "util/text_util.h"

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

// The text value of a variable word that is no whole number, as substitution
// puts it in: its value, or the word as written.
void appendTextValue(Battle& b, const PreparedText& text, const PreparedText::Word& v, std::string& out) {
    if (!appendVariableValue(b, v.names, out)) out.append(text.text, v.from - 1, v.length);
}

// Reads the variables of the text in order, each once where reading may
// change the battle (the whole numbers: "#enemy_x" searches for the nearest
// enemy), into last.numbers; true when every value is that of the last
// substitution. Text values are read again when the statement is made.
bool readsLastValues(Battle& b, std::string& scratch, const PreparedText& text) {
    PreparedText::Substitution& last = text.last;
    bool same = last.known;
    std::size_t number = 0, from = 0;
    for (std::size_t i = 0; i < text.variables.size(); ++i) {
        const PreparedText::Word& v = text.variables[i];
        if (v.wholeNumber != nullptr) {
            const long long value = v.wholeNumber(b);
            if (number == last.numbers.size()) last.numbers.push_back(value);
            if (last.numbers[number] != value) {
                last.numbers[number] = value;
                same = false;
            }
            ++number;
            continue;
        }
        if (!same) continue;
        std::string_view value;
        if (v.names.kind == VariableWord::Kind::System) {
            scratch.clear();
            appendTextValue(b, text, v, scratch);
            value = scratch;
        } else if (const std::string* stored = storedVariableText(b, v.names)) {
            value = *stored;
        } else {
            value = std::string_view(text.text).substr(v.from - 1, v.length);
        }
        const std::size_t to = last.ends[i];
        same = sameText(value, std::string_view(last.values).substr(from, to - from));
        from = to;
    }
    return same;
}

// Substitution straight into the finished statement, for a statement that is
// no header statement and a unit whose words need not outlive it: the plain
// words were lower-cased when the line was prepared, the values are lower-cased
// as they go in. When the values are those of the last time, so are the
// statement and its plan.
void substituteByValues(Battle& b, PreparedPrograms& pp, const PreparedText& text, std::string& out) {
    b.turn.tokenCount = static_cast<int>(text.words.size());
    PreparedText::Substitution& last = text.last;
    if (readsLastValues(b, pp.scratch, text)) {
        out = last.statement;
        pp.next.point(text.plan, true);
        return;
    }
    last.values.clear();
    last.ends.clear();
    out.clear();
    std::size_t cursor = 0, number = 0;
    for (const PreparedText::Word& v : text.variables) {
        out.append(text.lowered, cursor, v.from - cursor);
        if (v.wholeNumber != nullptr) {
            appendWholeNumber(out, last.numbers[number++]);
        } else {
            const std::size_t start = last.values.size();
            appendTextValue(b, text, v, last.values);
            out.append(last.values, start, std::string::npos);
            lowerFrom(out, out.size() - (last.values.size() - start));
        }
        last.ends.push_back(static_cast<uint32_t>(last.values.size()));
        cursor = v.from + v.length;
    }
    out.append(text.lowered, cursor, std::string::npos);
    trimInPlace(out);
    last.known = true;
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
