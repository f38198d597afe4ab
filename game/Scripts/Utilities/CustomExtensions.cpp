/*
 * Turns numbers, colours and durations into display text and answers small questions about UI
 * rectangles, the camera view and navigation. The currency overloads lead into the one that takes
 * a format, which scales the amount down, writes it and appends an entry of the shared suffix
 * table, built on first use. Both time formatters round to whole milliseconds before splitting
 * into units. The two navigation samplers draw from the engine's default random generator.
 */
#include "game/Scripts/Utilities/CustomExtensions.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "engine/platform/navigation/NavMeshAgent.h"
#include "engine/platform/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdio>

namespace fendrel {

namespace {

// Writes 5 short entries and 2 * 26 letter pairs, 57 in all, exactly NumberSuffixCount. The index
// is not checked, so a new suffix needs a larger count or the last write lands outside the array.
std::array<std::string, CustomExtensions::NumberSuffixCount> BuildSuffixes() {
    std::array<std::string, CustomExtensions::NumberSuffixCount> suffixes;
    const char* shortOnes[] = {"", "k", "M", "B", "T"};
    size_t i = 0;
    for (const char* s : shortOnes) {
        suffixes[i++] = s;
    }
    for (char first : {'a', 'b'}) {
        for (char second = 'a'; second <= 'z'; ++second) {
            suffixes[i++] = std::string{first, second};
        }
    }
    return suffixes;
}

// Number text of a value that has a fractional part, in one of the number formats callers use.
std::string FormatFraction(float amount, std::string_view format) {
    if (format.empty() || format == "G" || format == "g") {
        return engine::FormatG(amount);
    }
    if (format[0] == 'F' || format[0] == 'f') {
        int decimals = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') {
                decimals = -1;
                break;
            }
            decimals = decimals * 10 + (format[i] - '0');
            // Tested after each digit, so a long digit string cannot overflow the int: "F100"
            // passes, "F101" falls through to the error below.
            if (decimals > 100) {
                decimals = -1;
                break;
            }
        }
        if (format.size() == 1) {
            decimals = 2;  // a bare "F" means two decimals
        }
        if (decimals >= 0) {
            return engine::FormatFixed(amount, decimals);
        }
    }
    engine::Log::Error("CurrencyPrettyString: unsupported number format \"{}\"; using the default text",
                       std::string(format));
    return engine::FormatG(amount);
}

// Milliseconds of a duration given in seconds, rounded half away from zero; saturates where the
// duration does not fit and reads NaN as zero.
int64_t DurationMilliseconds(float seconds) {
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Adding half before the cast does the rounding: 0.0625 s is 62.5 ms, becomes 63.0 and yields
    // 63; -0.0625 s yields -63.
    return engine::SaturateCast<int64_t>(ms >= 0.0 ? ms + 0.5 : ms - 0.5);
}

}  // namespace

const std::array<std::string, CustomExtensions::NumberSuffixCount>& CustomExtensions::NumberSuffixes() {
    static const std::array<std::string, NumberSuffixCount> suffixes = BuildSuffixes();
    return suffixes;
}

std::string CustomExtensions::CurrencyPrettyString(float amount) {
    return CurrencyPrettyString(amount, "F1");
}

// Each step truncates instead of rounding: 12345 becomes floor(123.45) / 10 = 12.3 and reads
// "12.3k", and 999999 reads "999.9k". A whole result skips the format, so 2050 reads "2k".
// Negative amounts and NaN fail the loop test and get no suffix.
std::string CustomExtensions::CurrencyPrettyString(float amount, std::string_view format) {
    size_t i = 0;
    while (i < NumberSuffixCount && amount >= 1000.0f) {
        amount = std::floor(amount / 100.0f) / 10.0f;
        ++i;
    }
    // Only an infinite amount stays at 1000 or above through every step: it keeps the last suffix.
    if (i >= NumberSuffixCount) {
        i = NumberSuffixCount - 1;
    }
    const bool whole = std::isfinite(amount) ? std::floor(amount) == amount : !std::isnan(amount);
    std::string text = whole ? engine::FormatG(amount) : FormatFraction(amount, format);
    text += NumberSuffixes()[i];
    return text;
}

std::string CustomExtensions::CurrencyPrettyString(int32_t amount) {
    return CurrencyPrettyString(static_cast<float>(amount));
}

std::string CustomExtensions::CurrencyPrettyString(int64_t amount) {
    return CurrencyPrettyString(static_cast<float>(amount));
}

// The test for 100 comes first because such values would also pass as tens: 387 gives 300, 47
// gives 40, 7 stays 7. Negative values count as below 10 and are only rounded.
int32_t CustomExtensions::ConvertToPrettyInt(float value) {
    const int32_t n = engine::Mathf::RoundToInt(value);
    if (n >= 100) {
        return n / 100 * 100;
    }
    if (n < 10) {
        return n;
    }
    return n / 10 * 10;
}

int32_t CustomExtensions::ConvertToPrettyIntTens(float value) {
    const int32_t n = engine::Mathf::RoundToInt(value);
    if (n < 10) {
        return n;
    }
    return n / 10 * 10;
}

std::string CustomExtensions::ToHex(engine::Color color) {
    // Hex of a negative channel is its 32-bit two's complement, as the number format writes it.
    auto channel = [](float v) { return static_cast<uint32_t>(engine::SaturateCast<int32_t>(v * 255.0f)); };
    // Two digits are a minimum width, not a limit: a channel of 2.0 prints as 1FE and a negative
    // one as eight digits. The longest text is 1 + 3 * 8 characters plus the terminator, 26 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b));
    return buffer;
}

std::string CustomExtensions::FormatTime_mm_ss(float seconds) {
    const int64_t ms = DurationMilliseconds(seconds);
    // The units truncate the already rounded milliseconds: 59.9 s reads "00:59", while 59.9996 s
    // rounds to 60000 ms and reads "01:00".
    const int64_t minutes = (ms / 60000) % 60;
    const int64_t secs = (ms / 1000) % 60;
    return engine::FormatD2(minutes) + ":" + engine::FormatD2(secs);
}

std::string CustomExtensions::FormatTime_hh_mm_ss(float seconds) {
    const int64_t ms = DurationMilliseconds(seconds);
    const int64_t hours = (ms / 3600000) % 24;
    const int64_t minutes = (ms / 60000) % 60;
    const int64_t secs = (ms / 1000) % 60;
    return engine::FormatD2(hours) + ":" + engine::FormatD2(minutes) + ":" + engine::FormatD2(secs);
}

std::string CustomExtensions::GetOrdinal(int32_t number) {
    if (number < 1) {
        return engine::FormatInt(number);
    }
    // The teens must be caught before the last digit is looked at: 112 ends in 2 but takes "th",
    // while 22 takes "nd".
    switch (number % 100) {
        case 11:
        case 12:
        case 13:
            return "th";
        default:
            break;
    }
    switch (number % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

// from1 and to1 must differ, since their difference is the divisor. Mapping 5 from 0..10 onto
// 100..200 gives 0.5 * 100 + 100 = 150.
float CustomExtensions::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void CustomExtensions::SetAlpha(engine::ui::Graphic& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

bool CustomExtensions::IsInCameraFrustum(const engine::Transform& transform, const engine::Camera& camera) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(transform.Position());
    return viewport.x >= -0.1f && viewport.x <= 1.1f && viewport.y >= -0.1f && viewport.y <= 1.1f;
}

bool CustomExtensions::IsInsideRectVisible(const engine::ui::RectTransform* rect,
                                           const engine::ui::RectTransform* containerRect) {
    if (!engine::IsAlive(rect) || !engine::IsAlive(containerRect)) {
        return false;
    }
    engine::Vector3 corners[4];
    containerRect->GetWorldCorners(corners);
    // Bottom-left and top-right corners of the container; its left and bottom edges count as inside.
    const float xMin = corners[0].x;
    const float yMin = corners[0].y;
    const float xMax = corners[2].x;
    const float yMax = corners[2].y;
    // This overwrites the container's corners, so its limits have to be copied out before this
    // call.
    rect->GetWorldCorners(corners);
    for (const engine::Vector3& corner : corners) {
        if (corner.x >= xMin && corner.x < xMax && corner.y >= yMin && corner.y < yMax) {
            return true;
        }
    }
    return false;
}

engine::Vector3 CustomExtensions::RandomNavPointInRadius(engine::Vector3 center, float radius,
                                                         int32_t /*areaMask*/) {
    engine::IRandom& random = engine::DefaultRandom();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const engine::Vector3 point = center + random.InsideUnitSphere() * radius;
        engine::NavMeshHit hit;
        if (engine::Navigation::SamplePosition(point, radius, hit)) {
            return hit.position;
        }
    }
    // No attempt found the surface; the caller gets the center itself, which was never sampled and
    // looks like any other result.
    return center;
}

engine::Vector3 CustomExtensions::RandomNavPointInRadius(engine::Vector3 center, float radius,
                                                         float centerOffsetPercentage, int32_t attempts) {
    engine::IRandom& random = engine::DefaultRandom();
    // Draws a signed fraction of the radius for one axis. With an offset of 0.5 and a radius of
    // 10, each axis lies 5 to 10 units from the center on either side, so the candidates fill the
    // corners of a cube, not a sphere.
    auto axis = [&]() {
        const float u = random.Range(centerOffsetPercentage, 1.0f);
        return random.Range(0, 2) == 1 ? -u : u;
    };
    for (int32_t attempt = 0; attempt < attempts; ++attempt) {
        // Separate statements fix the order of the draws; C++ leaves the evaluation order of
        // constructor arguments open, and the same generator state could then give different
        // points.
        const float x = axis();
        const float y = axis();
        const float z = axis();
        const engine::Vector3 point = center + engine::Vector3(x, y, z) * radius;
        engine::NavMeshHit hit;
        if (engine::Navigation::SamplePosition(point, radius, hit)) {
            return hit.position;
        }
    }
    return center;
}

// Arrival needs a settled path and a remaining distance within the stopping distance. An agent
// that still holds a path must also have a velocity of exactly zero; one without a path counts as
// arrived.
bool CustomExtensions::DidReachDestination(const engine::NavMeshAgent& agent) {
    if (agent.PathPending()) {
        return false;
    }
    if (agent.RemainingDistance() > agent.StoppingDistance()) {
        return false;
    }
    if (agent.HasPath()) {
        return agent.Velocity().SqrMagnitude() == 0.0f;
    }
    return true;
}

uint32_t CustomExtensions::TimeSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // Folds the upper half of the tick count into the lower, so both affect the seed that Shuffle
    // uses when no generator is passed.
    return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

}  // namespace fendrel
