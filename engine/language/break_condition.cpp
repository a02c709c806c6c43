// Breakpoint conditions: parsed once when the breakpoint is set, so a typing
// mistake is told at once instead of never holding; read at every stop with
// the comparison "if value" makes.

#include "language/break_condition.h"

#include <array>

#include "core/numeric.h"
#include "util/text_util.h"
#include "language/calculations.h"
#include "language/number_text.h"
#include "language/unit_inspection.h"
#include "language/variables.h"

namespace zentrik {

namespace {

constexpr std::array<std::string_view, 8> kOperators = {"<>", ">=", "=>", "<=", "=<", ">", "<", "="};

bool isNumber(std::string_view text) {
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (!(c == '.' || (c == '-' && i == 0))) return false;
    }
    return digit;
}

// A side of the comparison: a number, or a word a program reads ("v3" is "~v3").
std::optional<std::string> valueWord(std::string_view text) {
    std::string word = toLower(trimBlanks(text));
    if (word.empty() || word.find(' ') != std::string::npos) return std::nullopt;
    if (isNumber(word)) return word;
    if (word.size() == 2 && (word[0] == 'v' || word[0] == 'h')) word.insert(0, "~");
    if (variableWordOf(word).kind == VariableWord::Kind::None) return std::nullopt;
    return word;
}

double valueOf(Battle& b, int unit, const std::string& word) {
    if (isNumber(word)) return textToNumber(word);
    return textToNumber(readProgramWord(b, unit, word).value_or(""));
}

}  // namespace

std::optional<BreakCondition> parseBreakCondition(std::string_view text) {
    const std::size_t at = text.find_first_of("<>=");
    if (at == std::string_view::npos) return std::nullopt;
    for (std::string_view op : kOperators) {
        if (text.substr(at, op.size()) != op) continue;
        std::optional<std::string> left = valueWord(text.substr(0, at));
        std::optional<std::string> right = valueWord(text.substr(at + op.size()));
        if (!left || !right) return std::nullopt;
        return BreakCondition{*left, std::string(op), *right};
    }
    return std::nullopt;
}

bool conditionHolds(Battle& b, int unit, const BreakCondition& c) {
    try {
        return compareValues(c.op, valueOf(b, unit, c.left), valueOf(b, unit, c.right));
    } catch (const StatementFailure&) {
        return false;  // a value no number can hold compares as nothing
    }
}

}  // namespace zentrik
