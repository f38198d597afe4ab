/*
 * The pointer handlers only set or clear a flag, and Update raises the event from it, so the
 * shooting pace follows the frames and not the number of pointer events. The lock is tested when a
 * hold starts.
 */
#pragma once
// A hold-to-shoot button: raises OnShoot every frame while the finger is on it, unless locked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace fendrel {

class ShootInput final : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerExitHandler,
                         public engine::ui::IPointerUpHandler {
public:
    engine::Event<> OnShoot;

    // Shows or hides the locked overlay, if the scene has one, and decides whether later enters
    // and presses count.
    void Lock(bool value);
    bool IsActive() const { return _isActive; }
    bool Locked() const { return _locked; }

    // Scene data.
    void SetLockedState(engine::GameObject* lockedState) { _lockedState = lockedState; }

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    // Starts unlocked, which also hides an overlay the scene left visible.
    void Awake() override;
    void Update() override;

    engine::Ref<engine::GameObject> _lockedState;
    bool _locked = false;
    bool _isActive = false;
};

}  // namespace fendrel
