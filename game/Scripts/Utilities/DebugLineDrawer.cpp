/*
 * Collects requested lines and shows them through pooled renderers once per frame. Awake installs
 * a callback that feeds Draw, and LateUpdate assigns line i to renderer i, hides the spare
 * renderers and then drops expired lines.
 */
#include "game/Scripts/Utilities/DebugLineDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Scripts/Utilities/DebugDrawUtilities.h"

#include <algorithm>

namespace fendrel {

DebugLineDrawer& DebugLineDrawer::Install() {
    engine::GameObject& go = engine::GameObject::Create("DebugLines");
    engine::Engine::Current().DontDestroyOnLoad(go);
    return go.AddComponent<DebugLineDrawer>();
}

void DebugLineDrawer::Awake() {
    _lines.reserve(1024);
    const engine::Ref<DebugLineDrawer> self(this);
    DebugDrawUtilities::SetLineDrawer(
        [self](engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration) {
            if (DebugLineDrawer* drawer = self.Get()) {
                drawer->Draw(start, end, color, duration);
            }
        });
}

void DebugLineDrawer::OnDestroy() {
    // Clears the shared slot whichever drawer filled it, so one drawer at a time is expected.
    DebugDrawUtilities::SetLineDrawer(nullptr);
}

void DebugLineDrawer::Draw(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration) {
    // Unscaled time lets lines expire while the game is paused; a negative duration counts as 0.
    _lines.push_back({start, end, color, engine::Time::UnscaledTime() + std::max(duration, 0.0f)});
}

void DebugLineDrawer::LateUpdate() {
    while (_renderers.size() < _lines.size()) {
        engine::GameObject& go = engine::GameObject::Create("DebugLine", &GetTransform());
        auto& line = go.AddComponent<engine::LineRenderer>();
        line.SetPositionCount(2);
        line.SetWidth(kWidth, kWidth);
        _renderers.push_back(&line);
    }
    for (size_t i = 0; i < _renderers.size(); ++i) {
        engine::LineRenderer& renderer = *_renderers[i];
        const bool shown = i < _lines.size();
        if (shown) {
            const Line& line = _lines[i];
            renderer.SetPosition(0, line.start);
            renderer.SetPosition(1, line.end);
            renderer.SetColors(line.color, line.color);
        }
        // Switches the object only when its state changes, not every frame.
        if (renderer.GetGameObject().ActiveSelf() != shown) {
            renderer.GetGameObject().SetActive(shown);
        }
    }
    // Counted before expired lines are erased, so it matches what this frame shows.
    _shown = static_cast<int>(_lines.size());
    // Shown at this frame's render; those whose time is up are gone from the next.
    const double now = engine::Time::UnscaledTime();
    // Erasing after the display gives a line of duration 0 its one frame: its end time is already
    // reached here.
    std::erase_if(_lines, [now](const Line& line) { return line.until <= now; });
}

}  // namespace fendrel
