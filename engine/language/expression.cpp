/*
 * Evaluates a "cmath" expression by precedence climbing as it reads the text. Evaluator::advance
 * produces one lower-case token at a time. parse folds in left-associative binary operators of at
 * least the current level, and operand reads numbers, unary minus, "not", brackets and
 * one-argument functions. Comparisons give -1 for true and 0 for false, so the bitwise operators
 * also work as logical ones. Two kinds of failure are kept apart: ExpressionError is caught in
 * evaluateExpression and becomes ok = false, while StatementFailure from overflow or a zero
 * rounded divisor escapes to the caller.
 */
#include "language/expression.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric.h"
#include "core/random.h"
#include "util/text_util.h"
#include "language/number_text.h"

namespace zentrik {

namespace {

// A mistake in the expression: the evaluation stops at the first one.
struct ExpressionError {};

enum class Op { Power, Times, Divide, IntDivide, Mod, Plus, Minus, Eq, Lt, Gt, Ne, Le, Ge, And, Or, Xor, Eqv, Imp };

// The two-operand operators from the tightest to the loosest. All are left-associative.
struct Level {
    int level;
    std::string_view token;
    Op op;
};
// Operators are matched by exact token text. In parse an operator continues the loop only when its
// level is at least minLevel, so higher numbers bind tighter.
constexpr Level kOperators[] = {
    {11, "^", Op::Power},
    {10, "*", Op::Times},    {10, "/", Op::Divide},
    {9, "\\", Op::IntDivide},
    {8, "mod", Op::Mod},
    {7, "+", Op::Plus},      {7, "-", Op::Minus},
    {6, "=", Op::Eq},        {6, "<", Op::Lt},  {6, ">", Op::Gt},
    {6, "<>", Op::Ne},       {6, "<=", Op::Le}, {6, ">=", Op::Ge},
    {5, "and", Op::And},
    {4, "or", Op::Or},
    {3, "xor", Op::Xor},
    {2, "eqv", Op::Eqv},
    {1, "imp", Op::Imp},
};
// Unary minus parses its operand at kPowerLevel, so -2^2 gives -(2^2) = -4. "not" parses at
// kComparisonLevel, so "not 1 = 2" gives ~0 = -1.
constexpr int kLoosest = 1;
constexpr int kPowerLevel = 11;
constexpr int kComparisonLevel = 6;

// Non-operators such as ")" or a number give nullptr, which ends parse's operator loop.
const Level* findOperator(std::string_view token) {
    for (const Level& l : kOperators)
        if (l.token == token) return &l;
    return nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Arithmetic that does not fit a double abandons the statement.
double checkedResult(double v) {
    // NaN and infinity both abandon the statement, not only overflow.
    if (std::isnan(v) || std::isinf(v)) throw StatementFailure("arithmetic overflow");
    return v;
}

// Bitwise and integer operators work on the operands rounded to 32-bit integers.
int32_t rounded32(double v) { return toInt32(v); }

double applyOperator(Op op, double a, double b) {
    switch (op) {
        case Op::Power: return checkedResult(std::pow(a, b));
        case Op::Times: return checkedResult(a * b);
        case Op::Divide:
            // A zero divisor in "/" is a mistake of the expression and gives ok = false.
            if (b == 0.0) throw ExpressionError{};
            return checkedResult(a / b);
        case Op::IntDivide: {
            // An exact zero is an expression mistake; a divisor that only becomes 0 after
            // rounding, such as 0.4, abandons the statement instead.
            if (b == 0.0) throw ExpressionError{};
            const int64_t d = rounded32(b);
            if (d == 0) throw StatementFailure("division by zero");
            return static_cast<double>(toInt32(static_cast<double>(rounded32(a) / d)));
        }
        case Op::Mod: {
            // Here even a literal 0 divisor abandons the statement. The remainder takes the
            // dividend's sign: -7 mod 2 = -1.
            const int64_t d = rounded32(b);
            if (d == 0) throw StatementFailure("division by zero");
            return static_cast<double>(rounded32(a) % d);
        }
        case Op::Plus: return checkedResult(a + b);
        case Op::Minus: return checkedResult(a - b);
        // True is -1 (all bits set) and false is 0, so "and", "or" and "not" act logically on
        // comparison results.
        case Op::Eq: return a == b ? -1.0 : 0.0;
        case Op::Lt: return a < b ? -1.0 : 0.0;
        case Op::Gt: return a > b ? -1.0 : 0.0;
        case Op::Ne: return a != b ? -1.0 : 0.0;
        case Op::Le: return a <= b ? -1.0 : 0.0;
        case Op::Ge: return a >= b ? -1.0 : 0.0;
        case Op::And: return rounded32(a) & rounded32(b);
        case Op::Or: return rounded32(a) | rounded32(b);
        case Op::Xor: return rounded32(a) ^ rounded32(b);
        // Bitwise: -1 eqv -1 = ~0 = -1, and 0 imp x = ~0 | x = -1 for any x.
        case Op::Eqv: return ~(rounded32(a) ^ rounded32(b));
        case Op::Imp: return ~rounded32(a) | rounded32(b);
    }
    return 0.0;
}

// The functions of the language. A failure inside one is a mistake of the expression.
double applyFunction(std::string_view name, double x, Random& random) {
    double r;
    if (name == "abs") r = std::fabs(x);
    else if (name == "atn") r = std::atan(x);
    else if (name == "cos") r = std::cos(x);
    else if (name == "exp") r = std::exp(x);
    else if (name == "fix") r = std::trunc(x);
    else if (name == "int") r = std::floor(x);
    else if (name == "log") {
        // log of zero or a negative number is a mistake of the expression.
        if (x <= 0.0) throw ExpressionError{};
        r = std::log(x);
    } else if (name == "rnd") {
        // A negative argument always gives the same number, 0 repeats the last one.
        if (x < 0.0) {
            uint64_t bits = 0;  // the argument's bits (libc++ 14 of the web build has no std::bit_cast)
            // The argument's bit pattern is the seed, so the same negative argument always yields
            // the same number.
            std::memcpy(&bits, &x, sizeof bits);
            random.reseed(bits);
            r = random.next();
        } else if (x == 0.0) {
            r = random.last();
        } else {
            r = random.next();
        }
    } else if (name == "sgn") r = x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
    else if (name == "sin") r = std::sin(x);
    else if (name == "sqr") {
        if (x < 0.0) throw ExpressionError{};
        r = std::sqrt(x);
    } else if (name == "tan") r = std::tan(x);
    else throw ExpressionError{};
    // A NaN or infinite result, such as exp of a large argument, is an expression mistake; it does
    // not abandon the statement as overflow does.
    if (std::isnan(r) || std::isinf(r)) throw ExpressionError{};
    return r;
}

// Reads the text token by token and evaluates as it goes (precedence climbing).
class Evaluator {
public:
    // The first token is read at construction, so token_ always holds the token not yet used.
    Evaluator(std::string_view text, Random& random) : text_(text), random_(random) { advance(); }

    double evaluate() {
        double v = parse(kLoosest);
        // For "1 2", parsing stops at "2", which is not an operator; the leftover token makes the
        // whole expression a mistake.
        if (!token_.empty()) throw ExpressionError{};  // something left over
        return v;
    }

private:
    void advance() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) {
            token_.clear();
            return;
        }
        const std::size_t start = pos_;
        const char c = text_[pos_];
        if (isDigit(c) || c == '.') {
            while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
            isNumber_ = true;
        } else if (isLetter(c)) {
            while (pos_ < text_.size() && (isLetter(text_[pos_]) || isDigit(text_[pos_]))) ++pos_;
            isNumber_ = false;
        } else if ((c == '<' || c == '>') && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '=' || text_[pos_ + 1] == '>')) {
            pos_ += 2;
            isNumber_ = false;
        } else {
            ++pos_;
            isNumber_ = false;
        }
        // Lower-casing lets "MOD", "Abs" and the like match the table and the function names.
        token_ = toLower(text_.substr(start, pos_ - start));
    }

    void expect(std::string_view token) {
        if (token_ != token) throw ExpressionError{};
        advance();
    }

    double parse(int minLevel) {
        // depth_ counts nested parse calls: each bracket, sign and right-hand operand adds one.
        if (++depth_ > kMaxExpressionDepth) throw ExpressionError{};
        double left = operand();
        for (const Level* op = findOperator(token_); op && op->level >= minLevel; op = findOperator(token_)) {
            advance();
            // The right side is parsed one level tighter, so operators of equal level group to the
            // left: 8-3-2 = (8-3)-2 = 3.
            const double right = parse(op->level + 1);
            left = applyOperator(op->op, left, right);
        }
        --depth_;
        return left;
    }

    double operand() {
        if (token_.empty()) throw ExpressionError{};
        if (isNumber_) {
            const double v = textToNumber(token_);
            advance();
            return v;
        }
        if (token_ == "-") {
            advance();
            return -parse(kPowerLevel);
        }
        if (token_ == "not") {
            advance();
            return ~rounded32(parse(kComparisonLevel));
        }
        if (token_ == "(") {
            advance();
            const double v = parse(kLoosest);
            expect(")");
            return v;
        }
        // A word that is an operator, such as "mod", or a symbol such as ")" cannot start an
        // operand. Function names are checked only after the argument, in applyFunction.
        if (!isLetter(token_[0]) || findOperator(token_)) throw ExpressionError{};
        const std::string name = token_;
        advance();
        expect("(");
        const double argument = parse(kLoosest);
        expect(")");
        return applyFunction(name, argument, random_);
    }

    std::string_view text_;
    Random& random_;
    std::size_t pos_ = 0;
    std::string token_;
    bool isNumber_ = false;
    int depth_ = 0;
};

}  // namespace

ExpressionResult evaluateExpression(std::string_view text, Random& random) {
    try {
        // The Evaluator is built inside the try, so an error while reading the first token also
        // becomes ok = false.
        return {true, Evaluator(text, random).evaluate()};
    } catch (const ExpressionError&) {
        return {false, 0.0};
    }
}

}  // namespace zentrik
