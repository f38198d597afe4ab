/*
 * Passes setup on Awake and a flash on each PlayDamageEffect call to the bound overlay, and does
 * nothing when none is bound.
 */
#include "game/Scripts/UI/HUDSystem/HUDInitializer.h"

namespace fendrel {

void HUDInitializer::Construct(IInputHandler& inputHandler, IFollowingCamera& followingCamera, IPool& pool,
                               IAssetManager& assetManager, ILevelInitializer& levelInitializer,
                               engine::SignalBus& signalBus, ISkillInitializer& skillInitializer,
                               IInventory& mainInventory) {
    // Only addresses are stored, so the services must outlive any use made of them here.
    _inputHandler = &inputHandler;
    _followingCamera = &followingCamera;
    _pool = &pool;
    _assetManager = &assetManager;
    _levelInitializer = &levelInitializer;
    _signalBus = &signalBus;
    _skillInitializer = &skillInitializer;
    _mainInventory = &mainInventory;
}

void HUDInitializer::Awake() {
    // An overlay bound after Awake gets no Initialize call from here.
    if (HUDSceenEffectDisplay* display = _sceenEffectDisplay.Get()) {
        display->Initialize();
    }
}

void HUDInitializer::PlayDamageEffect() {
    if (HUDSceenEffectDisplay* display = _sceenEffectDisplay.Get()) {
        display->DamageEffect();
    }
}

}  // namespace fendrel
