/*
 * Resolves the variable words of statements. variableWordOf sorts a lower-case word into a unit
 * variable (~v), a hive variable (~h), a system variable or none, and appendVariableValue appends
 * that variable's current value for b.cur(). substituteVariables applies this to every word of a
 * text. assignStatement writes ~v and ~h variables from the current statement. resetVariables
 * clears them all and gives each distinct IFF code of the battle's units its own hive row.
 */
#include "language/variables.h"

#include "core/battle.h"
#include "language/statement_words.h"
#include "language/system_variables.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

// A row without a key belongs to nobody.
bool keyedBy(const HiveRow& row, const std::string& iffCode) { return !row.key.empty() && sameText(row.key, iffCode); }

// The hive row a unit reads: the last one keyed by its IFF code, or none.
const HiveRow* readableHiveRow(const Battle& b, const std::string& iffCode) {
    // Every row is scanned and the last keyed one wins, so a later row hides an earlier one with
    // the same key.
    const HiveRow* found = nullptr;
    for (int row = 1; row <= kMaxUnits; ++row)
        if (keyedBy(b.hive[static_cast<std::size_t>(row)], iffCode)) found = &b.hive[static_cast<std::size_t>(row)];
    return found;
}

}  // namespace

VariableWord variableWordOf(std::string_view w) {
    // Only three-character words of the form ~vX or ~hX are unit or hive words; "~v0" is index 10
    // and "~vz" index 36. A bad letter falls through to the system lookup, which fails because the
    // word does not start with '#'.
    if (w.size() == 3 && w[0] == '~') {
        const int index = variableIndex(w[2]);
        if (index != 0 && w[1] == 'v') return {VariableWord::Kind::Unit, index};
        if (index != 0 && w[1] == 'h') return {VariableWord::Kind::Hive, index};
    }
    const int number = systemVariableNumber(w);
    if (number >= 0) return {VariableWord::Kind::System, number};
    return {};
}

// Gives the stored text itself for unit words and for hive words with a readable row. It gives
// null for system words, for None and for hive words without a row.
const std::string* storedVariableText(Battle& b, VariableWord word) {
    const auto at = static_cast<std::size_t>(word.index);
    if (word.kind == VariableWord::Kind::Unit) return &b.cur().program.variables[at];
    if (word.kind == VariableWord::Kind::Hive)
        if (const HiveRow* row = readableHiveRow(b, b.cur().iffCode)) return &row->values[at];
    return nullptr;
}

bool appendVariableValue(Battle& b, VariableWord word, std::string& out) {
    const auto at = static_cast<std::size_t>(word.index);
    switch (word.kind) {
        case VariableWord::Kind::Unit: out += b.cur().program.variables[at]; return true;
        case VariableWord::Kind::Hive:
            if (const HiveRow* row = readableHiveRow(b, b.cur().iffCode)) {
                out += row->values[at];
                return true;
            }
            return false;  // no row of its own: the word stays as written
        case VariableWord::Kind::System: appendSystemVariable(b, word.index, out); return true;
        case VariableWord::Kind::None: break;
    }
    return false;
}

// '1'-'9' give 1-9, '0' gives 10 and 'a'-'z' give 11-36. Anything else, upper case included, gives
// 0, which callers treat as no variable.
int variableIndex(char letter) {
    if (letter >= '1' && letter <= '9') return letter - '0';
    if (letter == '0') return 10;
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 11;
    return 0;
}

// cutIntoTokens throws on too many words. Each word is looked up lower-cased but kept as written
// when it names nothing. The rebuilt text puts a blank before every word, so "~v1 x" with ~v1
// holding 5 becomes " 5 x". The tokens themselves are overwritten with the values.
void substituteVariables(Battle& b, std::string& text) {
    TurnState& t = b.turn;
    const int count = cutIntoTokens(t, text);
    std::string joined;
    for (int i = 1; i <= count; ++i) {
        std::string& word = t.tokens[static_cast<std::size_t>(i)];
        std::string value;
        if (appendVariableValue(b, variableWordOf(toLower(word)), value)) word = value;
        joined += ' ';
        joined += word;
    }
    text.swap(joined);
}

void assignStatement(Battle& b) {
    const std::string_view s = b.turn.currentStatement;
    const std::string_view name = midView(s, 8, 2);
    const std::string_view value = midView(s, 11);
    // The name must be exactly two characters with a valid index letter; otherwise nothing is
    // written. A first character other than 'v' or 'h' also writes nothing.
    const int index = name.size() == 2 ? variableIndex(name[1]) : 0;
    if (index == 0) return;
    Unit& u = b.cur();
    if (name[0] == 'v') u.program.variables[static_cast<std::size_t>(index)].assign(value);
    // A hive assignment writes every row keyed by the unit's IFF code, while reads use only the
    // last such row.
    if (name[0] == 'h')
        for (int row = 1; row <= kMaxUnits; ++row) {
            HiveRow& r = b.hive[static_cast<std::size_t>(row)];
            if (keyedBy(r, u.iffCode)) r.values[static_cast<std::size_t>(index)].assign(value);
        }
}

void resetVariables(Battle& b) {
    for (Unit& u : b.units)
        for (std::string& v : u.program.variables) v.clear();
    // Every row loses its key as well as its values, so no unit can read a hive row until keys are
    // handed out below.
    for (HiveRow& row : b.hive) row = HiveRow{};
    int used = 0;
    // Units are taken in order, and the first unit with a given code claims the next free row.
    // Distinct codes therefore get rows 1, 2, ..., and units without a code get no row.
    for (int n = 1; n <= b.unitCount; ++n) {
        const std::string& code = b.unit(n).iffCode;
        if (code.empty() || readableHiveRow(b, code)) continue;
        b.hive[static_cast<std::size_t>(++used)].key = code;
    }
}

}  // namespace zentrik
