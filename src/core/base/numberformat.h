#pragma once

#include <string>

// The number patterns of every figure the program shows or writes. Our own
// code on top of std::to_chars, independent of the C and Qt locales: the
// desktop program applies the system locale at start, and a decimal comma must
// never reach a file. Rounding is half away from zero on the exact binary
// value of the double. A value below zero keeps its minus sign even when the
// rounded digits are all zero (-0.004 gives "-0.00"); a negative zero is
// written as zero.
namespace numberformat {

std::string fixed2(double v);         // "0.00": 3.14159 -> 3.14, 17 -> 17.00
std::string fixed1(double v);         // "0.0": 12.345 -> 12.3, 17 -> 17.0
std::string upTo2(double v);          // "0.##": 38.456 -> 38.46, 12 -> 12.
std::string whole(double v);          // "0.": 151.6 -> 152.
std::string grouped(double v);        // "#,###,##0.": 1728000 -> 1,728,000.
std::string noLeadingZero2(double v); // "#.00": 0.6432 -> .64, 14.695833 -> 14.70
// A fixed number of decimals, 0 to 6, rounded as the patterns above round:
// fixed(1234.5678, 3) -> 1234.568, fixed(2, 4) -> 2.0000, fixed(7.5, 0) -> 8.
std::string fixed(double v, int decimals);
// The decimals, 0 to 6, cut rather than rounded, of the shortest decimal that
// reads back as v: a figure that must never read as more than it is
// (0.99999 -> 0.99, 1.15 -> 1.15, 2 -> 2.00 at two decimals). Cut towards
// zero, so a value below zero reads no less than it is.
std::string truncated(double v, int decimals);
// A setting as a field shows it: at most four decimals, no trailing zeros,
// no point without decimals, a point whatever the locale ("60", "152.4",
// "0.0001"), and no minus on a value that rounds to zero.
std::string setting4(double v);
// Six decimals for drawing coordinates, and no minus on a value that rounds
// to zero: -0.0000004 -> 0.000000, 1e21 -> 1000000000000000000000.000000.
std::string coordinate6(double v);

// Plain decimal form of a setting such as the step length: no leading blank,
// a leading zero below 1, at most 15 significant digits, no trailing zeros
// ("6", "1.5", "0.5").
std::string plain(double v);

// A whole number's decimal digits, a minus in front below zero: a count, a
// tile's column, a scale's denominator ("12", "-3").
std::string integer(long long n);

} // namespace numberformat
