#pragma once
// The tutorial overlay: a dim over the whole screen with a hole that follows a target rectangle
// (of any canvas) every frame, a pointing hand inside the hole, and the overlay's own tap button
// covering the hole exactly. A tap there fades the overlay out and raises OnClicked; the real
// button under the hole is never reached directly (the step passes the tap on). Fades run on real
// time, so the overlay works while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {

class CutoutTutorialView final : public engine::Component {
public:
    static constexpr float FadeInSeconds = 0.25f;
    static constexpr float FadeOutSeconds = 0.15f;

    struct Parts {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::RectTransform> cutoutMaskRT{};
        engine::Ref<engine::ui::Button> tapButton{};
        engine::Ref<engine::Transform> handRotatorTransform{};
        engine::Ref<engine::ui::RectTransform> handPivotRectTransform{};
        engine::Ref<engine::ui::Canvas> tutorialCanvas{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    engine::ui::Button* TapButton() const { return _parts.tapButton.Get(); }
    engine::ui::RectTransform* Target() const { return _targetRectTransform.Get(); }

    engine::Event<> OnClicked;

    void Show(engine::ui::RectTransform& target, float handZRotation, engine::Vector2 handPivotInsideButton,
              float widthMultiplier, float heightMultiplier);
    void EnableTapButton(bool enable);

private:
    void LateUpdate() override;
    void OnDestroy() override;
    void Track();
    void Tapped();

    Parts _parts;
    engine::Tween _fadeTween;
    engine::Ref<engine::ui::RectTransform> _targetRectTransform;
    float _cutoutWidthMultiplier = 1.0f;
    float _cutoutHeightMultiplier = 1.0f;
    engine::Vector2 _handPivotInsideButton{};
    engine::Subscription _tapClick;
};

}  // namespace fendrel
