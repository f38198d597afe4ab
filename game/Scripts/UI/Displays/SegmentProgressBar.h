#pragma once
// A bar of segments: those below the value filled, the rest empty, and the next one to fill
// pulsing toward its own colour while the bar is on screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <vector>

namespace fendrel {

class SegmentProgressBar final : public engine::Component {
public:
    static constexpr float PulseSeconds = 0.5f;

    struct Parts {
        std::vector<engine::Ref<engine::ui::Image>> segments;
        engine::Color fillColor = engine::Color::White();
        engine::Color emptyColor = engine::Color::White();
        engine::Color nextColor = engine::Color::White();
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    const std::vector<engine::Ref<engine::ui::Image>>& Segments() const { return _parts.segments; }

    void UpdateFill(int value);
    // The world position of the segment that `value` fills last (the first for 0 and below); zero
    // when there is no such segment.
    engine::Vector3 GetPosition(int value);
    void KillTween();
    void StopAnimations() { KillTween(); }
    bool IsPulsing() const { return _nextTween.IsActive(); }

private:
    void OnDisable() override { KillTween(); }
    void OnDestroy() override { KillTween(); }

    Parts _parts;
    engine::Tween _nextTween;
};

// Two fill images: the current fill and, behind it, the fill it is heading to.
class ProgressFillBar final : public engine::Component {
public:
    // Scene data.
    void SetParts(engine::ui::Image* currentFill, engine::ui::Image* nextFill) {
        _currentFill = currentFill;
        _nextFill = nextFill;
    }

    void SetColor(const engine::Color& color);
    void UpdateFill(float fill, float nextFill);

private:
    engine::Ref<engine::ui::Image> _currentFill;
    engine::Ref<engine::ui::Image> _nextFill;
};

}  // namespace fendrel
