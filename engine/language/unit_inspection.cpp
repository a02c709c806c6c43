// Reading a unit for the debugger. The program words are read through the
// same functions a statement's preparation uses, as the unit itself would read
// them; the few battle fields those functions use as scratch (the current
// unit, the nearest-unit search) are put back afterwards.

#include "language/unit_inspection.h"

#include <algorithm>

#include "core/battle.h"
#include "util/text_util.h"
#include "language/statement_text.h"
#include "language/system_variables.h"
#include "language/variables.h"

namespace zentrik {

namespace {

// Lets `unit` read as if its turn had come, and puts the battle back after.
class ReadingAs {
public:
    // The destructor puts back all three saved fields on any exit from the scope, exceptions
    // included. A reading that changes the current unit or runs the nearest-unit search therefore
    // leaves the battle as it found it.
    ReadingAs(Battle& b, int unit)
        : b_(b), current_(b.currentUnit), scanMode_(b.cscanMode), scanHit_(b.cscanHit) {
        b.currentUnit = static_cast<int16_t>(unit);
    }
    ~ReadingAs() {
        b_.currentUnit = current_;
        b_.cscanMode = scanMode_;
        b_.cscanHit = scanHit_;
    }
    // A copy would restore the same fields a second time, possibly over newer values.
    ReadingAs(const ReadingAs&) = delete;
    ReadingAs& operator=(const ReadingAs&) = delete;

private:
    Battle& b_;
    int16_t current_;
    int scanMode_, scanHit_;
};

// Index 1-9 give '1'-'9', 10 gives '0', and 11 on give 'a' on (12 gives 'b'). This is the inverse
// of variableIndex.
char variableLetter(int index) {
    if (index <= 9) return static_cast<char>('0' + index);
    if (index == 10) return '0';
    return static_cast<char>('a' + index - 11);
}

bool validUnit(int unit) { return unit >= 1 && unit <= kMaxUnits; }

}  // namespace

UnitInspection inspectUnit(Battle& b, int unit) {
    UnitInspection s;
    if (!validUnit(unit)) return s;
    const Unit& u = b.unit(unit);
    const ProgramState& p = u.program;
    s.unit = unit;
    s.name = u.name;
    // Units numbered above unitCount are inspected but never count as in battle.
    s.inBattle = unit <= b.unitCount && u.outOfBattle == 0;
    s.column = b.columnOf(u);
    s.row = b.rowOf(u);
    s.heading = u.heading;
    s.fuel = u.fuel;
    s.ammo = u.ammo;
    s.damage = u.damage;
    s.heat = u.heat;
    s.shieldUp = u.shield == 1;
    s.cloaked = u.cloaked == -1;
    s.programCounter = p.programCounter;
    // lineText stays empty when the counter is outside 1..kMaxProgramLines.
    if (p.programCounter >= 1 && p.programCounter <= kMaxProgramLines) s.lineText = b.program(unit).line(p.programCounter);
    // The depths are clipped to the stack sizes, and both stacks are read from entry 1.
    for (int k = 1; k <= p.ifDepth && k <= kIfStackSize; ++k) s.ifBlocks.push_back(p.ifStack[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= p.gosubDepth && k <= kGosubStackSize; ++k)
        s.returnLines.push_back(p.gosubStack[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= kUnitVariableCount; ++k)
        s.variables.emplace_back(std::string("~v") + variableLetter(k), p.variables[static_cast<std::size_t>(k)]);
    // The unit variables were read straight from p above. The hive words go through
    // appendVariableValue, which uses the current unit's IFF code, so the switch is needed only
    // from here on.
    ReadingAs as(b, unit);
    for (int k = 1; k <= kUnitVariableCount; ++k) {
        const std::string word = std::string("~h") + variableLetter(k);
        std::string value;
        // A unit with no keyed hive row fails on the first word, so hiveRow stays empty.
        if (!appendVariableValue(b, variableWordOf(word), value)) break;
        s.hiveRow.emplace_back(word, value);
    }
    return s;
}

int statementLineFrom(const AiProgram& program, int line) {
    for (int n = std::max(line, 1); n < kMaxProgramLines; ++n)
        if (!isSkippedLine(program.line(n))) return n;
    return 0;
}

std::optional<std::string> readProgramWord(Battle& b, int unit, std::string_view word) {
    if (!validUnit(unit)) return std::nullopt;
    std::string lower = toLower(trimBlanks(std::string(word)));
    // Two-character words starting with v or h gain the '~', so "V3" becomes "~v3". Other words,
    // "#" words included, are only trimmed and lower-cased.
    if (lower.size() == 2 && (lower[0] == 'v' || lower[0] == 'h')) lower.insert(0, "~");
    const VariableWord named = variableWordOf(lower);
    if (named.kind == VariableWord::Kind::None) return std::nullopt;
    ReadingAs as(b, unit);
    std::string value;
    if (!appendVariableValue(b, named, value)) return std::nullopt;
    return value;
}

std::vector<std::pair<std::string, std::string>> readSystemVariables(Battle& b, int unit) {
    std::vector<std::pair<std::string, std::string>> values;
    if (!validUnit(unit)) return values;
    // Each name goes through readProgramWord, so each one switches to the unit and back. A word
    // that cannot be read is listed with an empty value.
    for (std::string& name : systemVariableNames()) {
        std::optional<std::string> value = readProgramWord(b, unit, name);
        values.emplace_back(std::move(name), value.value_or(""));
    }
    return values;
}

}  // namespace zentrik
