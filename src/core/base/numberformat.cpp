#include "core/base/numberformat.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace numberformat {

namespace {

// Room for the largest double in fixed notation: a carry digit in front, 309
// integer digits, the point and up to seven decimals (six and the tie digit).
constexpr std::size_t BufferSize = 320;

// The rounded magnitude of a value at a number of decimals, as plain digits
// with a "." when decimals > 0: "3.14", "10.00", "152". Written into the
// caller's stack buffer; no sign, no heap.
class Digits {
public:
    Digits(double v, int decimals) {
        const double a = std::fabs(v);
        char* const first = buf_ + 1; // buf_[0] takes a carry out of the top
        char* const last = buf_ + sizeof buf_;
        if (!std::isfinite(a)) {
            // Nothing non-finite is meant to reach a pattern (the arithmetic
            // raises Overflow first); write it the way to_chars does.
            const auto r = std::to_chars(first, last, a);
            begin_ = first;
            end_ = r.ptr;
            return;
        }
        if (isTie(a, decimals)) {
            // The exact binary value ends in 5 at one more decimal, and
            // to_chars would round that tie to even: drop the 5 and round
            // up ourselves.
            auto r = std::to_chars(first, last, a, std::chars_format::fixed, decimals + 1);
            char* end = r.ptr - 1;
            if (decimals == 0)
                --end; // the point in front of the dropped 5
            begin_ = increment(first, end);
            end_ = end;
        } else {
            // Not a tie: the exact value is nearer one neighbour, and the
            // correctly rounded to_chars picks it.
            auto r = std::to_chars(first, last, a, std::chars_format::fixed, decimals);
            begin_ = first;
            end_ = r.ptr;
        }
    }

    std::string_view text() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }

private:
    // a * 10^n lies exactly half-way between two integers when a * 2 * 10^n
    // is an odd integer; since 5^n is odd, that is when a * 2^(n+1) is one.
    // ldexp is exact here (it only moves the exponent).
    static bool isTie(double a, int decimals) {
        const double x = std::ldexp(a, decimals + 1);
        return x == std::floor(x) && std::fmod(x, 2.0) == 1.0;
    }

    // Adds one unit in the last place to the digits [first, end), "9.99"
    // becomes "10.00"; returns the new first character.
    static char* increment(char* first, char* end) {
        for (char* p = end; p != first;) {
            --p;
            if (*p == '.')
                continue;
            if (*p != '9') {
                ++*p;
                return first;
            }
            *p = '0';
        }
        --first;
        *first = '1';
        return first;
    }

    char buf_[BufferSize];
    char* begin_;
    char* end_;
};

// Below zero, even when the rounded digits are all zero; -0.0 and NaN are not.
bool negative(double v) { return v < 0; }

std::string withSign(double v, std::string_view body) {
    std::string s;
    s.reserve(body.size() + 1);
    if (negative(v))
        s += '-';
    s += body;
    return s;
}

} // namespace

std::string fixed2(double v) {
    const Digits d(v, 2);
    return withSign(v, d.text());
}

std::string fixed1(double v) {
    const Digits d(v, 1);
    return withSign(v, d.text());
}

std::string upTo2(double v) {
    const Digits d(v, 2);
    std::string_view t = d.text();
    if (t.find('.') != std::string_view::npos) {
        while (t.back() == '0')
            t.remove_suffix(1);
        // The point itself stays: 12 gives "12.".
    }
    return withSign(v, t);
}

std::string whole(double v) {
    const Digits d(v, 0);
    std::string s = withSign(v, d.text());
    s += '.';
    return s;
}

std::string grouped(double v) {
    const Digits d(v, 0);
    const std::string_view t = d.text();
    std::string s;
    s.reserve(t.size() + t.size() / 3 + 2);
    if (negative(v))
        s += '-';
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i != 0 && (t.size() - i) % 3 == 0)
            s += ',';
        s += t[i];
    }
    s += '.';
    return s;
}

std::string noLeadingZero2(double v) {
    const Digits d(v, 2);
    std::string_view t = d.text();
    if (t.size() > 1 && t[0] == '0' && t[1] == '.')
        t.remove_prefix(1);
    return withSign(v, t);
}

std::string fixed(double v, int decimals) {
    const Digits d(v, decimals);
    return withSign(v, d.text());
}

std::string truncated(double v, int decimals) {
    // The shortest fixed form of a finite double has at most 309 integer
    // digits and 1074 decimals; cut at the wanted place and pad with zeros.
    char buf[1100];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string_view all(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t point = all.find('.');
    std::string body(all.substr(0, point));
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : all.substr(point + 1);
    if (decimals > 0) {
        body += '.';
        for (int i = 0; i < decimals; ++i)
            body +=
                static_cast<std::size_t>(i) < fraction.size() ? fraction[static_cast<std::size_t>(i)] : '0';
    }
    const bool zero = body.find_first_not_of("0.") == std::string::npos;
    return zero ? body : withSign(v, body);
}

std::string setting4(double v) {
    std::string s = coordinate6(std::round(v * 10000) / 10000);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

std::string coordinate6(double v) {
    const Digits d(v, 6);
    const std::string_view t = d.text();
    const bool zero = t.find_first_not_of("0.") == std::string_view::npos;
    return zero ? std::string(t) : withSign(v, t);
}

std::string plain(double v) {
    if (v == 0)
        return "0"; // also for -0.0, which to_chars writes as "-0"
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string integer(long long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

} // namespace numberformat
