#include "core/base/textnumber.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "core/base/runerror.h"

namespace {

// An exponent beyond this already over- or underflows any mantissa a text can
// hold, so larger ones are clamped rather than let wrap.
constexpr long long ExponentLimit = 1'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, stepping over the blanks, tabs and line feeds that may stand
// anywhere, even inside the number ("1 000", "- 5").
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) { skipBlanks(); }

    bool atEnd() const { return pos_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() {
        ++pos_;
        skipBlanks();
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The next code point of valid UTF-8 text at i, i moved past it.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size())
        length = text.size() - i;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

bool whiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

bool BlankText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (!whiteSpace(nextCodePoint(text, i)))
            return false;
    return true;
}

TextNumber NumericValue(std::string_view text) {
    Scanner in(text);

    // The collected number in the form from_chars reads: "-", integer digits
    // ("0" when there are none), "." and fraction digits, "e" and exponent.
    std::string number;
    number.reserve(text.size() + 2);

    bool negative = false;
    if (in.peek() == '-' || in.peek() == '+') {
        negative = in.peek() == '-';
        in.advance();
    }
    if (negative)
        number += '-';

    // Decimal exponent of the first nonzero mantissa digit, to tell an
    // overflow from an underflow when from_chars reports a range error.
    long long leadExponent = 0;
    bool nonzero = false;
    std::size_t integerDigits = 0;
    while (isDigit(in.peek())) {
        const char c = in.peek();
        if (nonzero)
            ++leadExponent; // one power of ten per digit after the first
        else if (c != '0')
            nonzero = true;
        number += c;
        ++integerDigits;
        in.advance();
    }
    if (integerDigits == 0)
        number += '0';

    std::size_t fractionDigits = 0;
    if (in.peek() == '.') {
        in.advance();
        number += '.';
        while (isDigit(in.peek())) {
            const char c = in.peek();
            ++fractionDigits;
            if (!nonzero && c != '0') {
                nonzero = true;
                leadExponent = -static_cast<long long>(fractionDigits);
            }
            number += c;
            in.advance();
        }
        if (fractionDigits == 0)
            number.pop_back();
    }
    if (integerDigits + fractionDigits == 0)
        return {}; // "", ".", "-", "abc", "inf", "nan"

    // The exponent is taken only with at least one digit: "1e" and "1e+" read
    // as 1, and reading stops there anyway.
    long long exponent = 0;
    if (in.peek() == 'e' || in.peek() == 'E') {
        in.advance();
        bool negativeExponent = false;
        if (in.peek() == '-' || in.peek() == '+') {
            negativeExponent = in.peek() == '-';
            in.advance();
        }
        if (isDigit(in.peek())) {
            while (isDigit(in.peek())) {
                if (exponent < ExponentLimit)
                    exponent = exponent * 10 + (in.peek() - '0');
                in.advance();
            }
            if (exponent > ExponentLimit)
                exponent = ExponentLimit;
            if (negativeExponent)
                exponent = -exponent;
            number += 'e';
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, exponent);
            number.append(buf, r.ptr);
        }
    }

    if (!nonzero)
        return {}; // zero whatever the exponent; never a negative zero

    double value = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone and does not say which way it
        // went. A magnitude of 10^1 or more cannot be below the smallest
        // subnormal, one below 10^1 cannot exceed the largest double.
        if (leadExponent + exponent > 0)
            return {0, true};
        return {}; // too small for a double: 0
    }
    if (r.ec != std::errc() || value == 0)
        return {};
    return {value, false};
}

double FieldValue(std::string_view text) {
    const TextNumber n = NumericValue(text);
    if (n.tooLarge)
        runerror::raise(runerror::Overflow);
    return n.value;
}
