#pragma once
// The scene's HUD: when created it stretches the damage overlay over the unsafe screen margins.
// The services it is given are kept for the displays a scene may bind; it binds none itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/UI/HUDSystem/IHUDInitializer.h"
#include "game/Scripts/UI/HUDSystem/ScreenVisualEffect.h"

#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/LevelSystem/ILevelInitializer.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

class HUDInitializer final : public engine::Component, public IHUDInitializer {
public:
    void Construct(IInputHandler& inputHandler, IFollowingCamera& followingCamera, IPool& pool,
                   IAssetManager& assetManager, ILevelInitializer& levelInitializer,
                   engine::SignalBus& signalBus, ISkillInitializer& skillInitializer,
                   IInventory& mainInventory);

    void PlayDamageEffect() override;

    // Scene data.
    void SetSceenEffectDisplay(HUDSceenEffectDisplay* display) { _sceenEffectDisplay = display; }

private:
    void Awake() override;

    engine::Ref<HUDSceenEffectDisplay> _sceenEffectDisplay;
    IInputHandler* _inputHandler = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    IPool* _pool = nullptr;
    IAssetManager* _assetManager = nullptr;
    ILevelInitializer* _levelInitializer = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
};

}  // namespace fendrel
