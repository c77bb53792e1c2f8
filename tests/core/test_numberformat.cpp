#include "core/base/numberformat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Formatter = std::string (*)(double);

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

std::string caseName(const testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// One fixture per pattern, so that a failure names the pattern and the row.
template <Formatter F> class PatternTest : public testing::TestWithParam<FormatCase> {
protected:
    static std::string format(double v) { return F(v); }
};

#define FORMAT_PATTERN_TEST(Fixture, Function)                                                               \
    using Fixture = PatternTest<&numberformat::Function>;                                                    \
    TEST_P(Fixture, WritesExactText) {                                                                       \
        const FormatCase& c = GetParam();                                                                    \
        EXPECT_EQ(format(c.value), c.text) << "value " << c.value;                                           \
    }

FORMAT_PATTERN_TEST(NumberFormatFixed2, fixed2)
FORMAT_PATTERN_TEST(NumberFormatFixed1, fixed1)
FORMAT_PATTERN_TEST(NumberFormatUpTo2, upTo2)
FORMAT_PATTERN_TEST(NumberFormatWhole, whole)
FORMAT_PATTERN_TEST(NumberFormatGrouped, grouped)
FORMAT_PATTERN_TEST(NumberFormatNoLeadingZero2, noLeadingZero2)
FORMAT_PATTERN_TEST(NumberFormatPlain, plain)

// The largest double below 0.5: floor(v + 0.5) rounds it up to 1, because the
// sum rounds to 1.0 in binary.
const double JustBelowHalf = std::nextafter(0.5, 0.0);

// Half-way cases. The exact binary value decides: 0.125, 0.375, 0.625 and
// 1.125 are exact ties and round away from zero, where to_chars would round
// 0.125, 0.625 and 1.125 to even; 1.005, 2.675, 9.995 and 0.015 are stored
// just below their decimal tie and round down; 0.005, 0.025, 1.245 and 99.995
// are stored just above it and round up.
const FormatCase fixed2Cases[] = {
    {"Pi", 3.14159, "3.14"},
    {"WholeNumber", 17, "17.00"},
    {"Zero", 0, "0.00"},
    {"Half", 0.5, "0.50"},
    {"SpecificLiftDefault", 19.9985, "20.00"},
    {"HeliumGas", 7.7251, "7.73"},
    {"HighAltitudeLift", 0.8753, "0.88"},
    {"NegativeLift", -2.4454, "-2.45"},
    {"ExactTieEighth", 0.125, "0.13"},
    {"ExactTieThreeEighths", 0.375, "0.38"},
    {"ExactTieFiveEighths", 0.625, "0.63"},
    {"ExactTieOneAndEighth", 1.125, "1.13"},
    {"NegativeExactTie", -0.125, "-0.13"},
    {"BelowTieNeighbour", std::nextafter(0.125, 0.0), "0.12"},
    {"AboveTieNeighbour", std::nextafter(0.125, 1.0), "0.13"},
    {"FiveThousandthsAboveTie", 0.005, "0.01"},
    {"OneAndFiveThousandthsBelowTie", 1.005, "1.00"},
    {"FifteenThousandthsBelowTie", 0.015, "0.01"},
    {"TwentyFiveThousandthsAboveTie", 0.025, "0.03"},
    {"TwoPointSixSevenFiveBelowTie", 2.675, "2.67"},
    {"OnePointTwoFourFiveAboveTie", 1.245, "1.25"},
    {"NinePointNineNineFiveBelowTie", 9.995, "9.99"},
    {"CarryIntoNewDigit", 99.995, "100.00"},
    {"CarryFromNines", 9.9951, "10.00"},
    {"NegativeRoundsToZero", -0.004, "-0.00"},
    {"NegativeZero", -0.0, "0.00"},
    {"TinyPositive", 1e-300, "0.00"},
    {"LargeExactInteger", 1e20, "100000000000000000000.00"},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatFixed2, testing::ValuesIn(fixed2Cases), caseName);

// A tenth, as the waste's per cent: the same rounding on the exact binary
// value (0.25 and 0.75 are exact ties, 0.35 is stored just below its tie and
// 0.45 just above it).
const FormatCase fixed1Cases[] = {
    {"Waste", 12.345, "12.3"},
    {"WholeNumber", 17, "17.0"},
    {"Zero", 0, "0.0"},
    {"ExactTieQuarter", 0.25, "0.3"},
    {"ExactTieThreeQuarters", 0.75, "0.8"},
    {"BelowTie", 0.35, "0.3"},
    {"AboveTie", 0.45, "0.5"},
    {"CarryIntoNewDigit", 99.95, "100.0"},
    {"NegativeRoundsToZero", -0.04, "-0.0"},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatFixed1, testing::ValuesIn(fixed1Cases), caseName);

const FormatCase upTo2Cases[] = {
    {"TwoDecimals", 38.456, "38.46"},
    {"OneDecimal", 45.1, "45.1"},
    {"WholeKeepsPoint", 12, "12."},
    {"RoundsToZero", 0.004, "0."},
    {"IntegerZerosKept", 100, "100."},
    {"TenthsZeroDropped", 1.10, "1.1"},
    {"RoundsUpToWhole", 1.999, "2."},
    {"ExactTie", 0.125, "0.13"},
    {"ExactTieAtTenth", 0.375, "0.38"},
    {"BelowTie", 2.675, "2.67"},
    {"CarryToWhole", 0.996, "1."},
    {"Zero", 0, "0."},
    {"NegativeRoundsToZero", -0.004, "-0."},
    {"NegativeOneDecimal", -45.1, "-45.1"},
    {"NegativeZero", -0.0, "0."},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatUpTo2, testing::ValuesIn(upTo2Cases), caseName);

const FormatCase wholeCases[] = {
    {"RoundsUp", 151.6, "152."},
    {"RoundsDown", 0.4, "0."},
    {"ExactTieHalf", 0.5, "1."},
    {"ExactTieOddBelow", 1.5, "2."},
    {"ExactTieEvenBelow", 2.5, "3."},
    {"NegativeExactTie", -2.5, "-3."},
    {"NegativeHalf", -0.5, "-1."},
    {"CarryIntoNewDigit", 9.5, "10."},
    {"LargestBelowHalf", JustBelowHalf, "0."},
    {"TrailingZerosKept", 10, "10."},
    {"NegativeRoundsToZero", -0.4, "-0."},
    {"NegativeZero", -0.0, "0."},
    {"TieAtLastFractionalBit", 4503599627370495.5, "4503599627370496."},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatWhole, testing::ValuesIn(wholeCases), caseName);

const FormatCase groupedCases[] = {
    {"Millions", 1728000, "1,728,000."},
    {"BelowThousandRoundsDown", 999.4, "999."},
    {"ExactTieCarriesIntoGroup", 999.5, "1,000."},
    {"Zero", 0, "0."},
    {"UnderOne", 0.4, "0."},
    {"OneDigit", 7, "7."},
    {"ThreeDigits", 123, "123."},
    {"FourDigits", 1234, "1,234."},
    {"SixDigits", 123456, "123,456."},
    {"SevenDigits", 1234567, "1,234,567."},
    {"LargeExactInteger", 1e20, "100,000,000,000,000,000,000."},
    {"Negative", -1234, "-1,234."},
    {"NegativeExactTie", -999.5, "-1,000."},
    {"NegativeTieInMillions", -1234567.5, "-1,234,568."},
    {"NegativeRoundsToZero", -0.4, "-0."},
    {"NegativeZero", -0.0, "0."},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatGrouped, testing::ValuesIn(groupedCases), caseName);

const FormatCase noLeadingZero2Cases[] = {
    {"SeaLevelPressure", 14.695833, "14.70"},
    {"BelowOne", 0.6432, ".64"},
    {"RoundsUpToOne", 0.9999, "1.00"},
    {"BelowTieStaysBelowOne", 0.995, ".99"},
    {"CarryToOne", 0.996, "1.00"},
    {"BoundaryPressure", 3.2824629, "3.28"},
    {"HighAltitude", 0.152106416, ".15"},
    {"ExactTie", 0.125, ".13"},
    {"Zero", 0, ".00"},
    {"RoundsToZero", 0.004, ".00"},
    {"NegativeBelowOne", -0.6432, "-.64"},
    {"NegativeRoundsToZero", -0.004, "-.00"},
    {"NegativeAboveOne", -14.695833, "-14.70"},
    {"NegativeZero", -0.0, ".00"},
    {"TenKeepsZeroDigit", 10, "10.00"},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatNoLeadingZero2, testing::ValuesIn(noLeadingZero2Cases), caseName);

// The step length as the options dialog shows it: up to 15 significant
// digits, no trailing zeros, an exponent only where %g would use one.
const FormatCase plainCases[] = {
    {"Integer", 6, "6"},
    {"OneDecimal", 1.5, "1.5"},
    {"LeadingZero", 0.5, "0.5"},
    {"DecimalFraction", 0.1, "0.1"},
    {"Hundred", 100, "100"},
    {"Negative", -2.25, "-2.25"},
    {"Third", 1.0 / 3.0, "0.333333333333333"},
    {"FifteenDigitsRounded", 2.0000000000000004, "2"},
    {"SmallFixed", 0.0001, "0.0001"},
    {"SmallExponent", 0.00001, "1e-05"},
    {"LargeExponent", 1e20, "1e+20"},
    {"LongInteger", 123456789012345678.0, "1.23456789012346e+17"},
    {"Zero", 0, "0"},
    {"NegativeZero", -0.0, "0"},
};
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatPlain, testing::ValuesIn(plainCases), caseName);

// Values too long for a table row: the whole exact decimal expansion must come
// out, never an exponent or a truncated buffer.
TEST(NumberFormatExtremes, LargestDoubleWrittenInFull) {
    const double max = std::numeric_limits<double>::max();
    // DBL_MAX is the integer 17976931348623157...124858368, 309 digits.
    const std::string w = numberformat::whole(max);
    ASSERT_EQ(w.size(), 310u);
    EXPECT_EQ(w.substr(0, 17), "17976931348623157");
    EXPECT_EQ(w.substr(w.size() - 4), "368.");

    const std::string g = numberformat::grouped(-max);
    EXPECT_EQ(g.size(), 1u + 309u + 102u + 1u); // sign, digits, commas, point
    EXPECT_EQ(g.substr(0, 8), "-179,769");
    EXPECT_EQ(g.substr(g.size() - 5), ",368.");

    const std::string f = numberformat::fixed2(max);
    EXPECT_EQ(f.size(), 312u);
    EXPECT_EQ(f.substr(f.size() - 6), "368.00");
}

// Rounding at the shown precision, half away from zero, on the exact value.
// The reference reads the exact decimal expansion (to_chars with enough
// decimals to be exact for these magnitudes) and rounds up when the first
// dropped digit is 5 or more: for an exact expansion that is half away from
// zero. The implementation under test detects ties in binary instead, so the
// two can disagree only through a fault.
std::string referenceRound(double v, int decimals) {
    // Below 2^20 and above 2^-20 a double has at most 72 fractional bits, so
    // 80 decimals are its exact expansion.
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 80);
    std::string s(buf, r.ptr);
    const std::size_t point = s.find('.');
    const bool up = s[point + 1 + decimals] >= '5';
    s.resize(decimals == 0 ? point : point + 1 + decimals);
    if (up) {
        std::size_t i = s.size();
        while (i > 0) {
            --i;
            if (s[i] == '.')
                continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0)
                s.insert(s.begin(), '1');
        }
    }
    if (v < 0)
        s.insert(s.begin(), '-');
    if (decimals == 0)
        s += '.';
    return s;
}

TEST(NumberFormatReference, Fixed2AndWholeMatchExactRounding) {
    std::mt19937_64 rng(20240601);
    std::vector<double> values;
    std::uniform_int_distribution<std::int64_t> eighths(-800000, 800000);
    std::uniform_real_distribution<double> real(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        // Multiples of 1/8 hold every exact tie at two decimals, multiples of
        // 1/2 every tie at none; their neighbours are the closest non-ties.
        const double tie = static_cast<double>(eighths(rng)) / 8;
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 1e9));
        values.push_back(std::nextafter(tie, -1e9));
        const double r = real(rng);
        values.push_back(r);
        values.push_back(std::round(r * 100) / 100 + 0.005); // near a decimal tie
    }
    for (const double v : values) {
        if (std::fabs(v) < 0x1p-20)
            continue; // outside the range where the reference is exact
        ASSERT_EQ(numberformat::fixed2(v), referenceRound(v, 2)) << "value " << v;
        ASSERT_EQ(numberformat::whole(v), referenceRound(v, 0)) << "value " << v;
    }
}

// The fixed pattern at every number of decimals it takes rounds as fixed2:
// multiples of 1/128 hold exact ties up to six decimals.
TEST(NumberFormatReference, FixedMatchesExactRoundingAtEveryDecimals) {
    std::mt19937_64 rng(20270104);
    std::uniform_int_distribution<std::int64_t> steps(-12800000, 12800000);
    std::uniform_real_distribution<double> real(-1000.0, 1000.0);
    for (int i = 0; i < 5000; ++i) {
        const double tie = static_cast<double>(steps(rng)) / 128;
        for (const double v : {tie, std::nextafter(tie, 1e9), std::nextafter(tie, -1e9), real(rng)}) {
            if (std::fabs(v) < 0x1p-20)
                continue;
            for (int decimals = 0; decimals <= 6; ++decimals) {
                std::string expected = referenceRound(v, decimals);
                if (decimals == 0)
                    expected.pop_back(); // no point without decimals
                ASSERT_EQ(numberformat::fixed(v, decimals), expected) << "value " << v << " at " << decimals;
            }
        }
    }
    EXPECT_EQ(numberformat::fixed(0.0005, 3), "0.001"); // stored just above the tie
    EXPECT_EQ(numberformat::fixed(-0.00004, 4), "-0.0000");
}

// Cut, not rounded, from the shortest decimal that reads back as the value,
// so that a figure just below a boundary never reads as the boundary.
TEST(NumberFormatTruncated, CutsTheShortestDecimal) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.99999, 2, "0.99"},
        {1.15, 2, "1.15"},
        {2, 2, "2.00"},
        {std::nextafter(1.0, 0.0), 2, "0.99"},
        {1e-7, 2, "0.00"},
        {-1.239, 1, "-1.2"},
        {-0.004, 2, "0.00"},
        {1234.5678, 0, "1234"},
        {1e21, 1, "1000000000000000000000.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberformat::truncated(c.value, c.decimals), c.text) << c.value;
}

// A setting as a field shows it: four decimals at most, no trailing zeros.
TEST(NumberFormatSetting4, FourDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {60, "60"},     {152.4, "152.4"}, {0.0001, "0.0001"}, {1.0 / 3, "0.3333"},
        {2.99996, "3"}, {-0.00001, "0"},  {-12.5, "-12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberformat::setting4(c.value), c.text) << c.value;
}

// A whole number's digits, never grouped or padded, to the ends of its range.
TEST(NumberFormatInteger, WritesTheDigits) {
    const struct {
        long long n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {1000, "1000"},
        {-3, "-3"},
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberformat::integer(c.n), c.text) << c.text;
}

} // namespace
