/*
 * Gathers the scene's flight controls behind one interface. Shooting flows from the shoot button
 * through a subscription made in Awake to PerformShoot, which raises the handler's own event, so
 * listeners need not know the button. Steering does not pass through the joystick member:
 * ControlInput asks the platform for its axes. The shoot button has to be set before Awake to be
 * heard.
 */
#pragma once
// The in-flight controls of the gameplay view: the joystick, a hold-to-shoot button and three skill
// buttons. Nothing in the game listens to the shooting or locks the buttons yet; scene data may.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/ShootInput.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

class ISaveLoadService;
class ShootInput;
class SkillInput;

class InputHandler final : public engine::Component, public IInputHandler {
public:
    void Construct(ISaveLoadService& saveLoadService);

    engine::Event<>& OnShooting() override { return _onShooting; }
    RunnerJoystick* Joystick() const override { return _joystick.Get(); }
    engine::Vector2 ControlInput() const override;
    void SetControlInput(engine::Vector2 controlInput) override { _controlInput = controlInput; }
    void LockInputButtons(bool value) override;

    // Scene data.
    void SetJoystick(RunnerJoystick* joystick) { _joystick = joystick; }
    // Awake subscribes once, to the button set by then; one set later can be locked but does not
    // reach OnShooting.
    void SetShootInput(ShootInput* shootInput) { _shootInput = shootInput; }
    void SetSkillInputs(SkillInput* mainSkill, SkillInput* planeSkill, SkillInput* secondarySkill) {
        _mainSkillInput = mainSkill;
        _planeSkillInput = planeSkill;
        _secondarySkillInput = secondarySkill;
    }

private:
    void Awake() override;
    void OnDestroy() override;
    void PerformShoot() { _onShooting.Invoke(); }

    engine::Ref<RunnerJoystick> _joystick;
    engine::Ref<ShootInput> _shootInput;
    engine::Ref<SkillInput> _mainSkillInput;
    engine::Ref<SkillInput> _planeSkillInput;
    engine::Ref<SkillInput> _secondarySkillInput;
    engine::Event<> _onShooting;
    engine::Vector2 _controlInput;
    // Holds the link to the shoot button; assigning an empty subscription ends it.
    engine::Subscription _shoot;
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
