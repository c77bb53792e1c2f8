#include "core/base/textnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string text;
    double value;
    bool tooLarge = false;
};

std::string caseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextNumberTest : public testing::TestWithParam<TextCase> {};

// Exact comparison: the expected literal and the value read are both the
// correctly rounded double of the same decimal number.
TEST_P(TextNumberTest, ReadsValue) {
    const TextCase& c = GetParam();
    const TextNumber n = NumericValue(c.text);
    EXPECT_EQ(n.value, c.value) << "text \"" << c.text << "\"";
    EXPECT_EQ(n.tooLarge, c.tooLarge) << "text \"" << c.text << "\"";
    EXPECT_FALSE(std::signbit(n.value) && n.value == 0) << "negative zero from \"" << c.text << "\"";
}

const TextCase plainNumbers[] = {
    {"Integer", "42", 42},
    {"Decimal", "3.14159", 3.14159},
    {"Negative", "-2.5", -2.5},
    {"PlusSign", "+5", 5},
    {"LeadingZeros", "007", 7},
    {"NoIntegerDigits", ".5", 0.5},
    {"NegativeNoIntegerDigits", "-.5", -0.5},
    {"NoFractionDigits", "5.", 5},
    {"NegativeZero", "-0", 0},
    {"NegativeZeroFraction", "-0.000", 0},
    {"SpecificLiftDefault", "20.00", 20},
};
INSTANTIATE_TEST_SUITE_P(Plain, TextNumberTest, testing::ValuesIn(plainNumbers), caseName);

// Blanks, tabs and line feeds are stepped over wherever they stand; any other
// character, a carriage return included, ends the number.
const TextCase skippedBlanks[] = {
    {"DigitGroups", "1 000", 1000},
    {"AfterSign", "- 5", -5},
    {"AroundNumber", " \t\n42 ", 42},
    {"TabInsideDigits", "4\t2", 42},
    {"LineFeedInsideDigits", "1\n5", 15},
    {"AroundPoint", "1 . 5", 1.5},
    {"InsideExponent", "1 e - 2", 0.01},
    {"CarriageReturnStops", "5\r6", 5},
    {"LeadingCarriageReturn", "\r5", 0},
    {"NonBreakingSpaceStops",
     "1\xC2\xA0"
     "000",
     1},
};
INSTANTIATE_TEST_SUITE_P(Blanks, TextNumberTest, testing::ValuesIn(skippedBlanks), caseName);

const TextCase exponents[] = {
    {"UpperCase", "2E1", 20},
    {"LowerCase", "1e3", 1000},
    {"NegativeExponent", "1.5e-3", 0.0015},
    {"PlusExponent", "1e+2", 100},
    {"NoExponentDigits", "1e", 1},
    {"SignWithoutDigits", "1e+", 1},
    {"MinusWithoutDigits", "1e-", 1},
    {"LetterAfterE", "1ex", 1},
    {"FractionalExponentStops", "1e2.5", 100},
    {"SecondExponentStops", "1e2e3", 100},
    {"DIsNotAnExponent", "1d2", 1},
    {"ZeroMantissaHugeExponent", "0e999999", 0},
};
INSTANTIATE_TEST_SUITE_P(Exponent, TextNumberTest, testing::ValuesIn(exponents), caseName);

// Reading stops at the first character that cannot continue the number; a
// text that does not start with one reads as 0, including the spellings
// strtod would accept.
const TextCase stops[] = {
    {"TrailingLetters", "12abc", 12},
    {"DegreeSign",
     "63\xC2\xB0"
     "F",
     63},
    {"SecondPoint", "1.2.3", 1.2},
    {"CommaIsNotAPoint", "3,14", 3},
    {"CommaIsNotAGroup", "1,000", 1},
    {"Empty", "", 0},
    {"OnlyBlanks", "  \t ", 0},
    {"Letters", "abc", 0},
    {"OnlyPoint", ".", 0},
    {"OnlyMinus", "-", 0},
    {"OnlyPlus", "+", 0},
    {"MinusPoint", "-.", 0},
    {"DoubleMinus", "--5", 0},
    {"MinusPlus", "-+5", 0},
    {"ExponentWithoutMantissa", "e5", 0},
    {"PointExponent", ".e5", 0},
    {"Infinity", "inf", 0},
    {"NegativeInfinity", "-inf", 0},
    {"NotANumber", "nan", 0},
    {"HexPrefix", "0x10", 0},
    {"BasicHexPrefix", "&H10", 0},
};
INSTANTIATE_TEST_SUITE_P(Stops, TextNumberTest, testing::ValuesIn(stops), caseName);

const std::string FourHundredDigits = "1" + std::string(399, '0');

// Beyond the range of a double. Too large is reported so that the caller can
// fail; too small is simply 0. Exponents are read saturating, so a 20-digit
// one does not wrap around.
const TextCase ranges[] = {
    {"LargeInRange", "1e308", 1e308},
    {"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"AboveLargestDouble", "1.8e308", 0, true},
    {"HugeExponent", "1e400", 0, true},
    {"NegativeHugeExponent", "-1e400", 0, true},
    {"FourHundredDigitInteger", FourHundredDigits, 0, true},
    {"NegativeFourHundredDigitInteger", "-" + FourHundredDigits, 0, true},
    {"TwentyDigitExponent", "1e99999999999999999999", 0, true},
    // 2^64 + 1: an exponent read without saturation wraps around to 1.
    {"ExponentThatWouldWrap", "1e18446744073709551617", 0, true},
    {"NegativeExponentThatWouldWrap", "1e-18446744073709551617", 0},
    {"LongFractionLargeExponent", "0.00000001e400", 0, true},
    {"TinyExponent", "1e-400", 0},
    {"NegativeTiny", "-1e-400", 0},
    {"TwentyDigitNegativeExponent", "1e-99999999999999999999", 0},
    {"LongMantissaTinyValue", FourHundredDigits + "e-800", 0},
    {"LongMantissaBackInRange", FourHundredDigits + "e-397", 100},
    {"LongFractionTinyValue", "0." + std::string(400, '0') + "5", 0},
    {"Subnormal", "4e-320", 4e-320},
    {"SmallestSubnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"BelowHalfSmallestSubnormal", "2e-324", 0},
};
INSTANTIATE_TEST_SUITE_P(Range, TextNumberTest, testing::ValuesIn(ranges), caseName);

TEST(TextNumberRange, SubnormalKeepsItsValue) {
    const TextNumber n = NumericValue("4e-320");
    EXPECT_TRUE(std::fpclassify(n.value) == FP_SUBNORMAL);
    EXPECT_FALSE(n.tooLarge);
}

} // namespace

// The white space a field is trimmed of, in UTF-8: a blank field is empty.
TEST(BlankText, OnlyWhiteSpaceIsBlank) {
    const struct {
        const char* text;
        bool blank;
    } cases[] = {
        {"", true},
        {" \t\r\n", true},
        {"\xc2\xa0", true},      // no-break space
        {"\xe3\x80\x80 ", true}, // ideographic space
        {" 1 ", false},
        {"\xc3\xa9", false},     // e acute
        {"\xe2\x80\x8b", false}, // zero-width space: not a separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlankText(c.text), c.blank) << '"' << c.text << '"';
}
