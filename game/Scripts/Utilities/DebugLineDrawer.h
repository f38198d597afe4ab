#pragma once
// The line drawer of the debug shapes (DebugDrawUtilities): each line is a thin strip of a renderer
// kept in a pool that grows to the most lines seen in one frame and is reused after that, so a
// steady stream of debug lines allocates nothing. A line of duration 0 is drawn for one frame.
// Development builds and tests install one; release builds draw no debug lines.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace fendrel {

class DebugLineDrawer final : public engine::Component {
public:
    static constexpr float kWidth = 0.08f;

    // A drawer on an object of its own that outlives scene loads, installed for DebugDrawUtilities.
    static DebugLineDrawer& Install();

    void Draw(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration);
    // Lines shown at the last frame.
    int ShownCount() const { return _shown; }

private:
    struct Line {
        engine::Vector3 start;
        engine::Vector3 end;
        engine::Color color;
        double until;
    };

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::vector<Line> _lines;
    std::vector<engine::LineRenderer*> _renderers;
    int _shown = 0;
};

}  // namespace fendrel
