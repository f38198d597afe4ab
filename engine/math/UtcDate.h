#pragma once
// A UTC date and time as text, "YYYY-MM-DDTHH:MM:SS" with ".fffffff" when there are fractions of a
// second (ticks of 100 ns, the finest kept) and no zone mark. Parsing also takes a space for the 'T',
// fewer or more fraction digits and a closing 'Z'; it refuses anything else, and any date the clock
// type cannot hold (about 1678 to 2262), so that no text can overflow it.
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

std::string FormatUtcDate(std::chrono::system_clock::time_point date);
// False, with `date` untouched, when the text is not such a date.
bool ParseUtcDate(std::string_view text, std::chrono::system_clock::time_point& date);

}  // namespace engine
