#pragma once

#include <string_view>

// The numeric value of a field's text, the one rule every numeric field is
// read by: the number at the start of the text, "." as the decimal point, an
// optional sign and an optional exponent (e or E); blanks, tabs and line feeds
// anywhere in the text are skipped; reading stops at the first character that
// cannot continue the number; a text that does not start with a number gives
// 0 ("inf", "nan" and "0x10" read as 0, never as strtod would read them).
struct TextNumber {
    double value = 0;
    bool tooLarge = false; // the number does not fit a double; value is 0
};

TextNumber NumericValue(std::string_view text);

// The numeric value of a field that a calculation reads: a number too large
// for a double raises the overflow run error.
double FieldValue(std::string_view text);

// A text of nothing but the white space a field's text is trimmed of in the
// window (UTF-8): blanks, tabs, line ends, the next line and the Unicode
// space separators. The empty text is blank.
bool BlankText(std::string_view text);
