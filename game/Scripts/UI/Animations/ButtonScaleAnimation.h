#pragma once
// The common click feedback of a button: a medium buzz and a short squash of the object's scale,
// on real time so that it also plays while the game is paused. Each click restarts the squash from
// the rest size, so quick taps never leave the button shrunk.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"

namespace fendrel {

class ButtonScaleAnimation final : public engine::Component {
public:
    static constexpr float kPunchScale = -0.1f;
    static constexpr float kDuration = 0.25f;

    // Both optional: without a haptics service the squash plays alone.
    void Construct(ISfxPlayer* sfxPlayer, IHapticsService* hapticsService);

    // Scene data. The sound is carried for the button's authors; the buzz is the feedback.
    void SetButton(engine::ui::Button* button) { _button = button; }
    void SetSfx(const SfxSettings* sfx) { _sfx = sfx; }
    const SfxSettings* Sfx() const { return _sfx; }
    float PunchScale = kPunchScale;
    float Duration = kDuration;

    void OnClick();

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::ui::Button> _button;
    const SfxSettings* _sfx = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::Subscription _click;
    engine::Tween _scaleTween;
};

}  // namespace fendrel
