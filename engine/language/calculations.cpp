/*
 * Carries out the computing statements by rewriting them. "math" folds its operands left to right
 * and "cmath" evaluates an expression; each then turns the statement into "assign NAME VALUE" with
 * anotherPass set, so that a new dispatch pass stores the value. "if value" compares its third and
 * fifth words by its fourth. The ByText forms work from the statement text alone and give nothing,
 * or an unknown outcome, when the result would depend on earlier tokens, on a random draw or on a
 * failing statement.
 */
#include "language/calculations.h"

#include <algorithm>
#include <vector>

#include "core/battle.h"
#include "core/random.h"
#include "util/text_util.h"
#include "language/expression.h"
#include "language/number_text.h"
#include "language/statement_text.h"
#include "language/statement_words.h"

namespace zentrik {

namespace {

constexpr std::size_t kFirstOperand = 4;  // "math", the variable, "=", then the operands
// In "if value a op b then s", word 7 is s, the first word of the statement run when the condition
// holds.
constexpr std::size_t kIfValueStatement = 7;
constexpr std::size_t kLastComparedWord = 5;  // "if value" a op b

// Has the rewritten statement dispatched again, so that "assign" stores the
// value. The variable's name may stand in the statement being replaced.
void storeThroughAssign(Battle& b, std::string_view variable, std::string_view value) {
    // Copied before the assignment below overwrites the text the view may point into.
    const std::string name(variable);
    b.turn.currentStatement.assign("assign ").append(name).append(" ").append(value);
    b.turn.statementStatus = kNotRecognised;
    b.turn.anotherPass = true;
}

double arithmetic(char op, double a, double c) {
    switch (op) {
        case '+': return a + c;
        case '-': return a - c;
        case '*': return a * c;
        default:
            // isMathOperator lets only '/' reach here.
            if (c == 0.0) throw StatementFailure("division by zero");
            return a / c;
    }
}

bool isMathOperator(const std::string& word) { return word == "+" || word == "-" || word == "*" || word == "/"; }

// What "cmath" makes of the statement: the "assign" statement that stores the
// value, or the report that it cannot evaluate the expression. Throws
// StatementFailure when its arithmetic fails.
TextOutcome cmathOutcome(std::string_view s, Random& random) {
    // For "cmath v3 = 1+2", these fixed positions, counted from 1, pick "1+2" and "v3"; other
    // spacing or a name of another length shifts them.
    const ExpressionResult r = evaluateExpression(trimmedView(midView(s, 12)), random);
    if (!r.ok) return {TextOutcome::Kind::Unable, {}};
    const std::string value = numberToText(r.value, NumberForm::Standard);
    return {TextOutcome::Kind::Rewrite, "assign " + std::string(midView(s, 7, 2)) + " " + std::string(trimmedView(value))};
}

}  // namespace

bool compareValues(std::string_view op, double a, double c) {
    if (op == ">") return a > c;
    if (op == "<") return a < c;
    if (op == "=") return a == c;
    if (op == "<>") return a != c;
    if (op == ">=" || op == "=>") return a >= c;
    if (op == "<=" || op == "=<") return a <= c;
    return false;
}

bool carryOutTextOutcome(Battle& b, const TextOutcome& outcome) {
    TurnState& t = b.turn;
    switch (outcome.kind) {
        case TextOutcome::Kind::Rewrite:
            t.currentStatement = outcome.statement;
            t.statementStatus = kNotRecognised;
            t.anotherPass = true;
            return true;
        case TextOutcome::Kind::Unable:
            if (b.tracing()) b.recordTraceLine(">>> Unable to evaluate that expression: " + t.currentStatement);
            return false;
        case TextOutcome::Kind::Unknown: break;
    }
    return false;
}

void mathStatement(Battle& b) {
    TurnState& t = b.turn;
    const std::size_t count = static_cast<std::size_t>(cutIntoTokens(t, t.currentStatement));
    std::vector<std::string> words = cutAtBlanks(t.currentStatement);
    // Two spare words past the last one keep word(i + 2) and word(4) in range.
    words.resize(std::max(count, kFirstOperand) + 2);  // a missing operand reads as 0
    auto word = [&words](std::size_t i) -> std::string& { return words[i - 1]; };
    double result = textToNumber(word(kFirstOperand));
    // For "math v1 = 2 + 3 * 4", 2+3 gives 5, which is written over word 6; then 5*4 gives 20, so
    // v1 gets 20, not 14.
    for (std::size_t i = kFirstOperand; i + 1 <= count; i += 2) {
        // A word that is not an operator is passed over: the result stays as it is and the walk
        // still steps by two.
        if (!isMathOperator(word(i + 1))) continue;
        result = arithmetic(word(i + 1)[0], textToNumber(word(i)), textToNumber(word(i + 2)));
        word(i + 2) = numberToText(result);
    }
    storeThroughAssign(b, word(2), trimBlanks(numberToText(result)));
}

void cmathStatement(Battle& b) { carryOutTextOutcome(b, cmathOutcome(b.turn.currentStatement, b.random)); }

bool ifValueHolds(Battle& b, std::string_view statement) {
    TurnState& t = b.turn;
    cutIntoTokens(t, statement, kLastComparedWord);
    // Tokens 3 and 5 are the values and token 4 the operator, so "if value 3 >= 10 then beep" does
    // not hold.
    return compareValues(t.tokens[4], textToNumber(t.tokens[3]), textToNumber(t.tokens[5]));
}

std::optional<bool> ifValueByText(std::string_view statement) {
    // Words are counted as blanks plus one, so a double blank counts an empty word.
    const auto count = std::count(statement.begin(), statement.end(), ' ') + 1;
    if (count > kTokenCount || count < static_cast<long>(kLastComparedWord)) return std::nullopt;
    auto word = [statement](std::size_t n) {
        const std::string_view rest = wordsFrom(statement, n);
        return rest.substr(0, rest.find(' '));
    };
    return compareValues(word(4), textToNumber(word(3)), textToNumber(word(5)));
}

TextOutcome cmathByText(std::string_view s) {
    const std::string_view expression = trimmedView(midView(s, 12));
    // An rnd draw can differ from run to run, so the outcome is left unknown.
    if (containsNoCase(expression, "rnd")) return {};
    try {
        Random unused(0);
        return cmathOutcome(s, unused);
    } catch (const StatementFailure&) {
        return {};
    }
}

std::string_view ifValueTail(std::string_view statement) { return wordsFrom(statement, kIfValueStatement); }

}  // namespace zentrik
