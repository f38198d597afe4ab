#pragma once
// Number text as the game's C# format strings render it, independent of the process locale
// ('.' decimal separator, no grouping, "NaN" / "Infinity" / "-Infinity").
//
// The model is the runtime the game was tuned on: a float is first reduced to 7 significant
// digits (a double to 15), correctly rounded, and the format then rounds those digits half away
// from zero. So 0.25 and 1.25f give "0.3" and "1.3" with "F1", and 1.15f (stored as
// 1.1499999761...) gives "1.2", not the "1.1" that rounding the exact binary value would give.
// A value that rounds to zero prints without a sign ("0.0" for -0.04 with "F1").

#include <cstdint>
#include <string>

namespace engine {

// "F<decimals>": fixed point with exactly `decimals` digits after the point (0..100).
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);
// "D<digits>" / "{0:D2}": zero-padded to at least `digits` digits, sign in front ("-01").
std::string FormatD(int64_t value, int digits);
inline std::string FormatD2(int64_t value) {
    return FormatD(value, 2);
}
// Default text of a float ("G"): up to 7 significant digits, trailing zeros dropped; exponent
// form "d.dddE+XX" when the decimal exponent is >= 7 or < -4 (1E+07, 1E-05).
std::string FormatG(float value);
// Default text of a double: the same with 15 significant digits (exponent form from 1E+15).
std::string FormatG(double value);
// Shortest text that reads back as the same float, in the same layout as FormatG with the
// exponent form from 1E+09 on. For logs and save files rather than the UI.
std::string FormatRoundTrip(float value);
// Plain integer ("{0}" of an int or long).
std::string FormatInt(int64_t value);

}  // namespace engine
