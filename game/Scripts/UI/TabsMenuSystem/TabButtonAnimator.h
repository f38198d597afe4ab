#pragma once
// The look of one tab being selected: it widens in the bar's layout, its icon and caption grow, the
// caption fades in and the selected background pops up behind it, and its canvas lifts it above
// its neighbours. Unselecting plays it all back. Tweens run on game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fendrel {

class TabButtonAnimator final : public engine::Component {
public:
    static constexpr float kSizeDuration = 0.25f;
    static constexpr float kScaleDuration = 0.2f;
    static constexpr float kFadeDuration = 0.1f;

    struct Parts {
        engine::Ref<engine::ui::Canvas> canvas{};
        engine::Ref<engine::ui::LayoutElement> layoutElement{};
        engine::Ref<engine::ui::Image> iconImage{};
        engine::Ref<engine::ui::Text> textLabel{};
        engine::Ref<engine::ui::Image> selectedBack{};
        engine::Ref<engine::ui::RectTransform> selectedBackRect{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    void SetSelectedSize(float width, float height) {
        _selectedWidth = width;
        _selectedHeight = height;
    }
    void SetSelectedScales(float icon, float text) {
        _selectedIconScale = icon;
        _selectedTextScale = text;
    }

    void PlaySelectAnimation();
    void PlayUnselectAnimation();

private:
    void Awake() override;
    void OnDestroy() override { KillTweens(); }
    // Stops every running animation where it stands.
    void KillTweens();

    Parts _parts;
    float _selectedWidth = 300.0f;
    float _selectedHeight = 175.0f;
    float _selectedIconScale = 1.7f;
    float _selectedTextScale = 1.5f;
    float _preferredWidth = 0.0f;
    float _preferredHeight = 0.0f;
    engine::Tween _minSizeTween;
    engine::Tween _iconTween;
    engine::Tween _textTween;
    engine::Tween _textFadeTween;
    engine::Tween _selectedTween;
    // The selected background's own fade: out on unselect, and back in on select, or every select
    // after the first would show no background.
    engine::Tween _backFadeTween;
};

}  // namespace fendrel
