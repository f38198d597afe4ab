#pragma once
// Debug line shapes for development tooling. The shapes are broken into line segments here and
// handed to the installed line drawer (development tooling sets one); with none installed nothing
// is drawn. Durations are in seconds; 0 means one frame.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace fendrel {

class DebugDrawUtilities {
public:
    using LineDrawer =
        std::function<void(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration)>;
    static void SetLineDrawer(LineDrawer drawer);
    static bool HasLineDrawer();

    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color,
                         float duration = 0.0f);
    static void DrawRay(engine::Vector3 origin, engine::Vector3 direction, engine::Color color,
                        float duration = 0.0f);
    // The 12 edges of the axis-aligned box of that centre and full size.
    static void DrawBox(engine::Vector3 center, engine::Vector3 size, engine::Color color,
                        float duration = 0.0f);
    static void DrawCircle(engine::Vector3 position, engine::Vector3 normal, float radius,
                           engine::Color color, int segments = 20, float duration = 0.0f);
    // Three circles, about the up, right and forward axes.
    static void DrawWireSphere(engine::Vector3 position, float radius, engine::Color color, int segments = 20,
                               float duration = 0.0f);
};

}  // namespace fendrel
