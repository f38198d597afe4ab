#pragma once
// A hint that pops in when it is made and can pop out again; its delayed show waits on game time.
// Only scene data reaches it.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace fendrel {

class IInputService;
class ISaveLoadService;

class TutorialInfinity final : public engine::Component {
public:
    static constexpr float ScaleSeconds = 0.3f;

    void Construct(IInputService& inputService, ISaveLoadService& saveLoadService);
    // Scene data.
    void SetDelayToShowIfNoInput(float seconds) { _delayToShowIfNoInput = seconds; }

    void Show();
    void Hide();
    // Waits the delay of game time, then shows unless input hid the hint meanwhile.
    engine::Routine TryShowCoroutine();

private:
    void Awake() override;
    void OnDestroy() override { _scaleTween.Kill(); }

    float _delayToShowIfNoInput = 2.0f;
    IInputService* _inputService = nullptr;        // kept; nothing here reads it
    ISaveLoadService* _saveLoadService = nullptr;  // kept; nothing here reads it
    engine::Tween _scaleTween;
    bool _wasHiddenByInput = false;
};

}  // namespace fendrel
