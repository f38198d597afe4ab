#include "engine/math/UtcDate.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

using TimePoint = std::chrono::system_clock::time_point;
// Ticks of 100 ns: an int64 of them spans some 29,000 years, so every parsed date fits before it is
// compared with what the clock type holds.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// Fixed-width digits from `text` at `pos`; false when they are not all digits.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    return ec == std::errc() && end == text.data() + pos + count;
}

}  // namespace

std::string FormatUtcDate(TimePoint date) {
    using namespace std::chrono;
    const sys_days day = floor<days>(date);
    const year_month_day ymd(day);
    const hh_mm_ss<Ticks> time(floor<Ticks>(date - day));
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()));
    std::string out = text;
    if (const int64_t fraction = time.subseconds().count(); fraction != 0) {
        std::snprintf(text, sizeof(text), ".%07lld", static_cast<long long>(fraction));
        out += text;
    }
    return out;
}

bool ParseUtcDate(std::string_view text, TimePoint& date) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s)) {
        return false;
    }
    size_t pos = 19;
    int64_t ticks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 7) {
                ticks = ticks * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return false;
        }
        for (; digits < 7; ++digits) {
            ticks *= 10;
        }
    }
    // A zone mark, if a hand-edited file carries one, may only say UTC.
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    }
    if (pos != text.size()) {
        return false;
    }
    const year_month_day ymd{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) {
        return false;
    }
    const Ticks value = sys_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) + Ticks(ticks);
    // The clock counts finer than ticks (nanoseconds here), so it holds fewer years: check first.
    if (value < ceil<Ticks>(TimePoint::min().time_since_epoch()) ||
        value > floor<Ticks>(TimePoint::max().time_since_epoch())) {
        return false;
    }
    date = TimePoint(duration_cast<TimePoint::duration>(value));
    return true;
}

}  // namespace engine
