#pragma once
// The root of an aircraft model: hands the joystick's value to its runner controller, which leans
// the visual child, and names the weapon mount points.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"

namespace fendrel {

class AircraftRunnerController;
class IInputHandler;
class ISfxPlayer;
class WeaponViewContainer;

class Aircraft final : public engine::Component {
public:
    void Initialize(IInputHandler* inputHandler, ISfxPlayer* sfxPlayer);

    WeaponViewContainer* GetWeaponViewContainer() const { return _weaponViewContainer.Get(); }
    AircraftRunnerController* RunnerController() const { return _runnerController.Get(); }

    // Template data.
    void SetRunnerController(AircraftRunnerController* runner) { _runnerController = runner; }
    void SetWeaponViewContainer(WeaponViewContainer* container) { _weaponViewContainer = container; }

    void OnInputUpdate(engine::Vector2 input);
    void OnInputEnd();

private:
    void OnDestroy() override;

    engine::Ref<AircraftRunnerController> _runnerController;
    engine::Ref<WeaponViewContainer> _weaponViewContainer;
    IInputHandler* _inputHandler = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::Subscription _inputUpdated;
    engine::Subscription _inputEnded;
};

}  // namespace fendrel
