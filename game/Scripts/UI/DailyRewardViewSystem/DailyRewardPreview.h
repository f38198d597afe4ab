#pragma once
// A loot-box preview standing over the daily bar; it bounces while its box is earned and not yet
// claimed (on game time).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {

class DailyRewardPreview final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::RectTransform> body{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::GameObject> collectedState{};
        engine::Ref<engine::GameObject> readyState{};
        float waitTime = 0.5f;
        float scaleFactor = 1.22f;
        float duration = 0.5f;
        float shake = 30.0f;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The part that is moved, scaled and rotated (the preview's own rectangle when none is set).
    engine::ui::RectTransform* Body() const;

    void RewardAvailable(bool value);
    void StopAnimations() { KillSequence(); }
    void KillSequence() { _bounceSequence.Kill(); }
    bool IsBouncing() const { return _bounceSequence.IsActive(); }

private:
    void OnDisable() override { KillSequence(); }
    void OnDestroy() override { KillSequence(); }

    Parts _parts;
    engine::Sequence _bounceSequence;
};

}  // namespace fendrel
