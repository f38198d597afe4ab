#pragma once
// One step of a tutorial: it names the real button to press, shows the overlay on it and, when the
// player taps the hole, runs the real button's click listeners as if tapped there, then hands back
// to the tutorial. A step whose related step already reports passed when it starts is skipped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace fendrel {

class CutoutTutorialView;

class TutorialStepBase : public engine::Component {
public:
    struct Settings {
        engine::Ref<CutoutTutorialView> cutoutTutorialView{};
        float handZRotation = 0.0f;
        engine::Vector2 cutoutSizeMultiplier{1.0f, 1.0f};
        engine::Vector2 handPivotInsideButton{0.0f, 0.0f};
        engine::Ref<TutorialStepBase> ignoreIfThisIsPassedOnStart{};
    };
    // Scene data.
    void SetStepSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& StepSettings() const { return _settings; }

    // Read by nothing: the step waits for its own routine whenever it has no button yet.
    bool WaitForButtonRequired = false;

    engine::ui::Button* TapButton() const;
    engine::ui::Button* PressButton() const { return _pressButton.Get(); }
    bool IgnoredBecauseRelatedWasPassed() const { return _ignoreBecauseRelatedWherePassed; }

    // Runs the step; `onComplete` is called once, when it is done or skipped.
    void Activate(std::function<void()> onComplete);
    // The target once the step's own routine found it: shows the overlay there and listens for the tap.
    void AssignPressButton(engine::ui::Button& button);
    // The overlay on a button, or on any rectangle with a hand pivot, without listening for the tap.
    void ShowPressButton(engine::ui::Button& button);
    void ShowPressButtonRect(engine::ui::RectTransform& rect, engine::Vector2 handPivot);
    bool IgnoreIfThisIsPassed() const;
    void Complete();

    virtual bool IsPassed() const { return false; }

protected:
    TutorialStepBase() = default;

    // The target; none when the step's own routine supplies it later through AssignPressButton.
    virtual engine::ui::Button* GetButtonToPress() = 0;
    // Runs first when the step completes.
    virtual void OnComplete() {}
    void OnDestroy() override;

private:
    // The skip is decided when the step's object first becomes active, before anything activates
    // the step in that frame.
    void Awake() final { CheckRelatedOnStart(); }
    void CheckRelatedOnStart();
    void ShowOn(engine::ui::RectTransform& rect, engine::Vector2 handPivot);
    void Listen();

    Settings _settings;
    std::function<void()> _onCompleteAction;
    engine::Ref<engine::ui::Button> _pressButton;
    bool _ignoreBecauseRelatedWherePassed = false;
    bool _startChecked = false;
    engine::Subscription _overlayClicked;
};

}  // namespace fendrel
