/*
 * Turns floats, doubles and integers into text by working on decimal digits instead of the binary
 * value. A finite number goes through to_chars into a Digits record, already cut to 7 or 15
 * significant digits (or to the shortest round-trip set), and Fixed or General then lays that
 * record out. Fixed rounds a second time, in decimal, so the cut has to come first. NaN and the
 * infinities are answered by NonFinite before any digit work. Integers skip the record and go
 * through to_string.
 */
#include "engine/math/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// A finite number as significant digits (no leading or trailing zeros) and a scale: the value
// is 0.d1d2d3... * 10^scale. Zero has no digits.
struct Digits {
    // The callers ask for at most 15 digits, and the shortest form of a float needs at most 9, so
    // the appends go unchecked; a larger precision needs a larger array.
    char digits[24];
    int count = 0;
    int scale = 0;
    bool negative = false;
};

// The exponent after the 'e' at `e` in [e, end): to_chars output is not NUL-terminated.
int ReadExponent(const char* e, const char* end) {
    const char* p = e + 1;
    // from_chars accepts a minus but not a plus, so without this skip a positive exponent would
    // read as 0.
    if (p < end && *p == '+') {
        ++p;
    }
    int exponent = 0;
    std::from_chars(p, end, exponent);
    return exponent;
}

// Correctly rounded to `precision` significant digits (to_chars is locale independent).
Digits ToDigits(double value, int precision) {
    Digits d;
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0.0) {
        return d;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision - 1);
    // buf is "d.ddddde[+-]xx" (no point when precision is 1).
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits[d.count++] = *p;
        }
    }
    // to_chars puts one digit before the point and the record puts none, hence the + 1: 1.25
    // arrives as 1.25e+00 and becomes digits 125 with scale 1.
    d.scale = ReadExponent(p, res.ptr) + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    return d;
}

// Shortest round-trip digits of a float.
Digits ToShortestDigits(float value) {
    Digits d;
    d.negative = std::signbit(value);
    const float a = std::fabs(value);
    if (a == 0.0f) {
        return d;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits[d.count++] = *p;
        }
    }
    d.scale = ReadExponent(p, res.ptr) + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    return d;
}

// Keeps the first `pos` digits, rounding half away from zero on the digit that follows.
void RoundDigits(Digits& d, int pos) {
    if (pos >= 0 && pos < d.count && d.digits[pos] >= '5') {
        int i = pos;
        // The carry passes over nines, which turn into dropped zeros: 1996 cut at 3 stops at the 1
        // and becomes the single digit 2.
        while (i > 0 && d.digits[i - 1] == '9') {
            --i;
        }
        // Nothing but nines before the cut, or a cut at 0: 0.96 with one decimal becomes digit 1
        // with scale 1, printed as 1.0.
        if (i == 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.scale;
        } else {
            ++d.digits[i - 1];
            d.count = i;
        }
    } else {
        // A negative pos means even the first digit lies beyond the place after the cut, so the
        // value is under half a unit: 0.004 with one decimal has pos -1 and goes to zero.
        d.count = pos < 0 ? 0 : (pos < d.count ? pos : d.count);
        while (d.count > 0 && d.digits[d.count - 1] == '0') {
            --d.count;
        }
    }
    if (d.count == 0) {
        // Rounded to zero: no digits, no sign.
        d.scale = 0;
        d.negative = false;
    }
}

// Positions on either side of the stored digits read as zero, which supplies both the padding of
// 1200 and the zeros after the point in 0.05.
char DigitAt(const Digits& d, int i) {
    return i >= 0 && i < d.count ? d.digits[i] : '0';
}

bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

std::string Fixed(Digits d, int decimals) {
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > 100) {
        decimals = 100;
    }
    // The scale counts the digits before the point, so this sum is how many to keep: 1.25 with one
    // decimal keeps 2 of 125 and gives 1.3.
    RoundDigits(d, d.scale + decimals);
    std::string s;
    if (d.negative) {
        s += '-';
    }
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) {
            s += DigitAt(d, i);
        }
    } else {
        s += '0';
    }
    if (decimals > 0) {
        s += '.';
        for (int i = 0; i < decimals; ++i) {
            s += DigitAt(d, d.scale + i);
        }
    }
    return s;
}

// The general layout: plain digits unless the exponent reaches maxScale or drops below -4.
std::string General(const Digits& d, int maxScale) {
    if (d.count == 0) {
        return "0";
    }
    std::string s;
    if (d.negative) {
        s += '-';
    }
    // The scale is one more than the printed exponent: with maxScale 7, 1e7 has scale 8 and prints
    // as 1E+07, while 0.0001 has scale -3 and stays plain.
    if (d.scale > maxScale || d.scale < -3) {
        s += d.digits[0];
        if (d.count > 1) {
            s += '.';
            s.append(d.digits + 1, d.count - 1);
        }
        const int e = d.scale - 1;
        s += e < 0 ? "E-" : "E+";
        const int ae = e < 0 ? -e : e;
        if (ae < 10) {
            s += '0';
        }
        s += std::to_string(ae);
        return s;
    }
    if (d.scale <= 0) {
        s += "0.";
        s.append(static_cast<size_t>(-d.scale), '0');
        s.append(d.digits, d.count);
        return s;
    }
    for (int i = 0; i < d.scale; ++i) {
        s += DigitAt(d, i);
    }
    if (d.count > d.scale) {
        s += '.';
        s.append(d.digits + d.scale, d.count - d.scale);
    }
    return s;
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
    std::string s;
    if (NonFinite(value, s)) {
        return s;
    }
    return Fixed(ToDigits(value, 7), decimals);
}

std::string FormatFixed(double value, int decimals) {
    std::string s;
    if (NonFinite(value, s)) {
        return s;
    }
    return Fixed(ToDigits(value, 15), decimals);
}

std::string FormatD(int64_t value, int digits) {
    // Through uint64 so INT64_MIN has a magnitude.
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string body = std::to_string(magnitude);
    if (digits > 100) {
        digits = 100;
    }
    // The sign is not counted in the width: -5 with 3 digits gives -005.
    if (static_cast<int>(body.size()) < digits) {
        body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
    }
    return negative ? "-" + body : body;
}

namespace {
template <class T>
std::string FormatGeneral(T value, int significantDigits) {
    std::string s;
    if (NonFinite(value, s)) {
        return s;
    }
    Digits d = ToDigits(value, significantDigits);
    if (d.count == 0) {
        d.negative = false;  // "-0" prints as "0"
    }
    return General(d, significantDigits);
}
}  // namespace

std::string FormatG(float value) {
    return FormatGeneral(value, 7);
}

std::string FormatG(double value) {
    return FormatGeneral(value, 15);
}

std::string FormatRoundTrip(float value) {
    std::string s;
    if (NonFinite(value, s)) {
        return s;
    }
    const Digits d = ToShortestDigits(value);
    if (d.count == 0) {
        return d.negative ? "-0" : "0";
    }
    // A float's shortest form has at most 9 digits, so the limit works out as 9.
    return General(d, d.count > 9 ? d.count : 9);
}

std::string FormatInt(int64_t value) {
    return std::to_string(value);
}

}  // namespace engine
