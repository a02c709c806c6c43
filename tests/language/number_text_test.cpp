/*
 * Checks the language's number conversions. textToNumber reads the number at a text's start, and
 * numberToText writes a value in short or standard form at single or double precision. A value
 * beyond a double's range throws StatementFailure in either direction.
 */
#include "language/number_text.h"

#include <gtest/gtest.h>

#include "core/numeric.h"

namespace zentrik {
namespace {

// Blanks inside a number are skipped ("1 2" reads 12), and reading stops at the first character
// that cannot continue it ("5-3" gives 5). Text without digits gives 0, and "&HFFFF" gives -1, not
// 65535.
TEST(TextToNumber, ReadsTheNumberAtTheStartOfTheText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},      {".5", 0.5},    {"-.25", -0.25}, {"1e3", 1000},   {"2.5e-1", 0.25}, {"1D2", 100},
        {"1 2", 12},     {"- 5", -5},    {"+3", 3},       {"  7abc", 7},   {"5-3", 5},       {"1.5.3", 1.5},
        {"1e", 1},       {"1e+", 1},     {"abc", 0},      {"", 0},         {"-", 0},         {".", 0},
        {"&H10", 16},    {"&hff", 255},  {"&HFFFF", -1},  {"&O17", 15},    {"&H", 0},        {" \t9", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textToNumber(c.text), c.value);
    }
}

// Overflow throws, whether it comes from the exponent or from 400 digits, but underflow quietly
// reads as zero.
TEST(TextToNumber, ANumberTooLargeForADoubleAbandonsTheStatement) {
    EXPECT_THROW(textToNumber("1e400"), StatementFailure);
    EXPECT_THROW(textToNumber(std::string(400, '9')), StatementFailure);
    EXPECT_EQ(textToNumber("1e-400"), 0.0);
}

// The short form leaves a blank for a missing sign and drops the zero before the point. At double
// precision, 15 significant digits turn 0.1 + 0.2 into .3 and send 1e15, which needs 16, to E
// notation; single precision switches at 1e7.
TEST(NumberToText, ShortAndStandardForms) {
    const struct {
        double value;
        Precision precision;
        const char* shortForm;
        const char* standardForm;
    } cases[] = {
        {0.5, Precision::Double, " .5", "0.5"},
        {-0.25, Precision::Double, "-.25", "-0.25"},
        {14, Precision::Double, " 14", "14"},
        {-3, Precision::Double, "-3", "-3"},
        {0, Precision::Double, " 0", "0"},
        {123.456, Precision::Double, " 123.456", "123.456"},
        {0.1 + 0.2, Precision::Double, " .3", "0.3"},
        {1.0 / 3.0, Precision::Double, " .333333333333333", "0.333333333333333"},
        {999999999999999, Precision::Double, " 999999999999999", "999999999999999"},
        {1e15, Precision::Double, " 1E+15", "1E+15"},
        {1e20, Precision::Double, " 1E+20", "1E+20"},
        {-1.5e-9, Precision::Double, "-1.5E-09", "-1.5E-09"},
        {0.00001, Precision::Double, " .00001", "0.00001"},
        {0.1, Precision::Single, " .1", "0.1"},
        {1234567, Precision::Single, " 1234567", "1234567"},
        {1e7, Precision::Single, " 1E+07", "1E+07"},
        {2.0 / 3.0, Precision::Single, " .6666667", "0.6666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortForm);
        EXPECT_EQ(numberToText(c.value, NumberForm::Short, c.precision), c.shortForm);
        EXPECT_EQ(numberToText(c.value, NumberForm::Standard, c.precision), c.standardForm);
    }
}

TEST(NumberToText, ReadsBackAsTheSameNumber) {
    for (double v : {0.5, -0.25, 1e20, 123456.789, -7.0, 2.5e-7}) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(textToNumber(numberToText(v)), v);
        EXPECT_DOUBLE_EQ(textToNumber(numberToText(v, NumberForm::Standard)), v);
    }
}

// 1e308 * 10 overflows to infinity.
TEST(NumberToText, InfinityAbandonsTheStatement) {
    EXPECT_THROW(numberToText(1e308 * 10), StatementFailure);
}

}  // namespace
}  // namespace zentrik
