/*
 * Tests the expression evaluator on values for precedence, associativity, operators and functions.
 * Malformed text and undefined results give ok false with the value 0. Arithmetic that overflows
 * or cannot be done after rounding throws StatementFailure instead. The tests also bound how deep
 * nesting may go and check how rnd depends on its argument. Each eval uses a new Random seeded
 * with 7, so every case gives the same result on each run.
 */
#include "language/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numeric.h"
#include "core/random.h"

namespace zentrik {
namespace {

// A new generator on each call keeps each case independent of the cases before it.
ExpressionResult eval(const std::string& text) {
    Random random(7);
    return evaluateExpression(text, random);
}

TEST(Expression, PrecedenceAndAssociativity) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3 + 4 * 2", 11},     {"2 ^ 3 ^ 2", 64},     {"7 \\ 2", 3},          {"7 mod 3", 1},
        {"-2^2", -4},          {"-2 * 3", -6},        {"2 * -3", -6},         {"not (1 = 2)", -1},
        {"not 1 = 2", -1},     {"1 - 2 - 3", -4},     {"(1 + 2) * 3", 9},     {"10 / 4", 2.5},
        {"7.5 \\ 2", 4},       {"2.5 \\ 1", 2},       {"-7 mod 3", -1},       {"7 mod -3", 1},
        {"5 > 3", -1},         {"5 <> 5", 0},         {"3 <= 3", -1},         {"3 >= 4", 0},
        {"2 < 3 = -1", -1},    {"1 + 1 = 2", -1},     {"6 and 3", 2},         {"6 or 3", 7},
        {"6 xor 3", 5},        {"0 eqv 0", -1},       {"0 imp 0", -1},        {"-1 imp 0", 0},
        {"1 or 2 and 0", 1},   {"abs(-3)", 3},        {"int(-2.5)", -3},      {"fix(-2.5)", -2},
        {"sgn(-7)", -1},       {"sqr(16)", 4},        {"log(1)", 0},          {"exp(0)", 1},
        {"cos(0) + sin(0)", 1}, {"tan(0)", 0},        {"ABS(-2) * Sgn(3)", 2}, {" \t.5 + .25 ", 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpressionResult r = eval(c.text);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.value, c.value);
    }
    // atn(1) * 4 equals pi only to rounding, so it is compared as a near-equal double.
    EXPECT_DOUBLE_EQ(eval("atn(1) * 4").value, std::acos(-1.0));
}

TEST(Expression, MistakesGiveNoValue) {
    // Mistakes include division by zero, domain errors, unknown functions, unbalanced brackets, an
    // overflowing exp, rnd without brackets and stray or missing operands.
    for (const char* text : {"1 / 0", "7 \\ 0", "log(0)", "sqr(-1)", "foo(1)", "(1 + 2", "1 + 2)", "1 +", "", "1 2",
                             "exp(1000)", "rnd", "abs 3", "3 >> 2", "+1", "and 1", "x", "1 = = 2"}) {
        SCOPED_TRACE(text);
        ExpressionResult r = eval(text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.value, 0.0);
    }
}

TEST(Expression, ArithmeticThatCannotBeDoneAbandonsTheStatement) {
    for (const char* text : {"7 \\ 0.4", "7 mod 0", "(-8) ^ 0.5", "10 ^ 400", "2147483648 and 1", "99999999999 \\ 1",
                             "-2147483648 \\ -1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(eval(text), StatementFailure);
    }
}

TEST(Expression, DeepNestingIsAMistakeNotACrash) {
    // Ten thousand levels fail as a mistake while 150 still evaluate, so the depth limit lies
    // somewhere between the two.
    const int deep = 10000;
    EXPECT_FALSE(eval(std::string(deep, '(') + "1" + std::string(deep, ')')).ok);
    EXPECT_FALSE(eval(std::string(deep, '-') + "1").ok);
    EXPECT_FALSE(eval(std::string(deep, '(')).ok);
    const int shallow = 150;
    ExpressionResult r = eval(std::string(shallow, '(') + "1" + std::string(shallow, ')'));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 1);
}

TEST(Expression, RndFollowsItsArgument) {
    // One generator is shared across these calls so that rnd draws its numbers in sequence.
    Random random(3);
    const double first = evaluateExpression("rnd(1)", random).value;
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_EQ(evaluateExpression("rnd(0)", random).value, first);  // repeats the last number
    EXPECT_NE(evaluateExpression("rnd(1)", random).value, first);  // draws the next
    const double fixed = evaluateExpression("rnd(-4)", random).value;
    evaluateExpression("rnd(1)", random);
    EXPECT_EQ(evaluateExpression("rnd(-4)", random).value, fixed);  // same argument, same number
    EXPECT_NE(evaluateExpression("rnd(-5)", random).value, fixed);
}

}  // namespace
}  // namespace zentrik
