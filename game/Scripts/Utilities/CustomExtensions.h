#pragma once
// Formatting helpers the whole game leans on (currency text, rounded "pretty" numbers, colour hex,
// times, ordinals), a linear remap, a list shuffle, and small queries on UI rectangles, the camera
// view and navigation. Stateless apart from the suffix table. Number text is locale-independent.
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class NavMeshAgent;
class Transform;
namespace ui {
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace fendrel {

class CustomExtensions {
public:
    // "", "k", "M", "B", "T", "aa".."az", "ba".."bz": entry i follows i divisions by 1000.
    static constexpr size_t NumberSuffixCount = 57;
    static const std::array<std::string, NumberSuffixCount>& NumberSuffixes();

    // Short text such as "12.3k": every step divides by 1000 and keeps one truncated decimal. A
    // fractional result is written in `format` ("F1" unless given; "F<n>" or "G"), a whole one as
    // plain number text.
    static std::string CurrencyPrettyString(float amount);
    static std::string CurrencyPrettyString(float amount, std::string_view format);
    static std::string CurrencyPrettyString(int32_t amount);
    static std::string CurrencyPrettyString(int64_t amount);

    // Rounded half to even, then cut down to whole hundreds (from 100) or tens (from 10).
    static int32_t ConvertToPrettyInt(float value);
    // Rounded half to even, then cut down to whole tens from 10 on.
    static int32_t ConvertToPrettyIntTens(float value);

    // "#RRGGBB" of the truncated 0..255 channels; alpha is ignored.
    static std::string ToHex(engine::Color color);

    // "mm:ss" and "hh:mm:ss" of a duration; the larger units are dropped (3700 s is "01:40").
    static std::string FormatTime_mm_ss(float seconds);
    static std::string FormatTime_hh_mm_ss(float seconds);

    // The English ordinal suffix ("st", "nd", "rd", "th"); below 1 the number's own text.
    static std::string GetOrdinal(int32_t number);

    // Unclamped straight-line map of value from [from1, to1] onto [from2, to2].
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // Replaces only the alpha of a UI image's (or any graphic's) colour.
    static void SetAlpha(engine::ui::Graphic& image, float alpha);

    // In-place Fisher-Yates with a fresh generator seeded from the clock.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random random(TimeSeed());
        Shuffle(list, random);
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::IRandom& random) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // True when any world corner of `rect` lies inside the container's world rectangle (left and
    // bottom edges inclusive, right and top exclusive); false when either is missing.
    static bool IsInsideRectVisible(const engine::ui::RectTransform* rect,
                                    const engine::ui::RectTransform* containerRect);

    // The position's viewport point lies within [-0.1, 1.1] on both axes; depth is not looked at.
    static bool IsInCameraFrustum(const engine::Transform& transform, const engine::Camera& camera);

    // Up to 10 samples of the navigation surface around center + a random point in the sphere of
    // `radius`; the first hit, else center. The surface has a single area, so the mask is not read.
    static engine::Vector3 RandomNavPointInRadius(engine::Vector3 center, float radius,
                                                  int32_t areaMask = -1);
    // Each axis draws an offset in [centerOffsetPercentage, 1] of the radius with a random sign.
    static engine::Vector3 RandomNavPointInRadius(engine::Vector3 center, float radius,
                                                  float centerOffsetPercentage, int32_t attempts = 10);

    static bool DidReachDestination(const engine::NavMeshAgent& agent);

private:
    static uint32_t TimeSeed();
};

}  // namespace fendrel
