/*
 * Connects the debug console to the saved progress and the main inventory. Construct supplies the
 * services, Awake registers the reset action and six variable handlers, and OnDestroy takes them
 * back. Level, mission and chapter changes write the persistent data and then go through Restart,
 * while currencies and cards go through AddToSlot and need no restart.
 */
#include "game/Scripts/Utilities/DebugConsole/ConsoleActionsAndVariables.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/console/DebugConsole.h"
#include "game/Scripts/Constants/SceneNames.h"
#include "game/Scripts/Utilities/DebugConsole/ConsoleVariables.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <string>

namespace fendrel {

// Keeps plain pointers without ownership, so the services must outlive their use here. The console
// methods test for null because console input can arrive before this call.
void ConsoleActionsAndVariables::Construct(ISaveLoadService& saveLoadService, IScreenFader& screenFader,
                                           ISceneLoader& sceneLoader, IInventory& mainInventory) {
    _saveLoadService = &saveLoadService;
    _screenFader = &screenFader;
    _sceneLoader = &sceneLoader;
    _mainInventory = &mainInventory;
}

void ConsoleActionsAndVariables::Awake() {
    engine::Engine& engine = engine::Engine::Current();
    // The console holds this action by name, so it captures a checked reference: a call after the
    // component is gone does nothing.
    const engine::Ref<ConsoleActionsAndVariables> self(this);
    engine.Service<engine::DebugConsole>().AddAction(std::string(kResetActionName), [self] {
        if (ConsoleActionsAndVariables* owner = self.Get()) {
            owner->ResetGame();
        }
    });
    ConsoleVariables& variables = ConsoleVariables::Of(engine);
    // The handlers go with the component (OnDestroy), so `this` cannot outlive them.
    _handlers = {
        variables.Level.Attach([this](int32_t v) { ChangeLevel(v); }),
        variables.Mission.Attach([this](int32_t v) { ChangeMission(v); }),
        variables.Chapter.Attach([this](int32_t v) { ChangeChapter(v); }),
        variables.Coins.Attach([this](int32_t v) { AddCoins(v); }),
        variables.Gems.Attach([this](int32_t v) { AddGems(v); }),
        variables.PlaneUpgradeCards.Attach([this](int32_t v) { AddPlaneUpgradeCards(v); }),
    };
    _registered = true;
}

void ConsoleActionsAndVariables::OnDestroy() {
    // The flag is set at the end of Awake, so a component that never registered leaves the console
    // alone, and a second call does nothing.
    if (!_registered) {
        return;
    }
    _registered = false;
    for (engine::Subscription& handler : _handlers) {
        handler.Unsubscribe();
    }
    // The console may already be gone during teardown, hence the lookup that can return null.
    if (engine::DebugConsole* console = engine::Engine::Current().TryService<engine::DebugConsole>()) {
        console->RemoveAction(kResetActionName);
    }
}

void ConsoleActionsAndVariables::ResetGame() {
    if (_saveLoadService == nullptr) {
        engine::Log::Error("Error. The game cannot be reset before the save service is injected");
        return;
    }
    // The auto-saving service stops its background saves here, so the quit below cannot write the
    // deleted progress back.
    _saveLoadService->Delete();
    engine::Log::Info("Console: the save was deleted; quitting");
    engine::Engine::Current().RequestQuit();
}

// Stores the value as entered, without a range check, before the restart begins. With no save
// service nothing happens, not even the restart. ChangeMission and ChangeChapter follow the same
// pattern.
void ConsoleActionsAndVariables::ChangeLevel(int32_t value) {
    if (_saveLoadService != nullptr) {
        _saveLoadService->PersistentData().ProgressData.GlobalLevel = value;
        Restart();
    }
}

void ConsoleActionsAndVariables::ChangeMission(int32_t value) {
    if (_saveLoadService != nullptr) {
        _saveLoadService->PersistentData().ProgressData.Mission = value;
        Restart();
    }
}

void ConsoleActionsAndVariables::ChangeChapter(int32_t value) {
    if (_saveLoadService != nullptr) {
        _saveLoadService->PersistentData().ProgressData.Chapter = value;
        Restart();
    }
}

void ConsoleActionsAndVariables::AddToSlot(size_t index, int32_t value) {
    if (_mainInventory == nullptr) {
        return;
    }
    // Taken by reference so that the amount lands in the inventory's own slot, not in a copy.
    std::vector<InventorySlot>& slots = _mainInventory->GetAllSlots();
    // The slots are found by their authored position; a shorter list has no such slot.
    if (index >= slots.size()) {
        engine::Log::Error("Error. The main inventory has no slot {} ({} slots); nothing was added", index,
                           slots.size());
        return;
    }
    slots[index].AddAmount(value);
}

void ConsoleActionsAndVariables::Restart() {
    if (_screenFader == nullptr || _sceneLoader == nullptr) {
        return;
    }
    engine::Log::Info("Console: restarting from the {} scene", SceneNames::BOOT);
    // The curtain callback may run after this component is destroyed, so it captures the loader
    // pointer instead of `this`.
    ISceneLoader* sceneLoader = _sceneLoader;
    _screenFader->ShowCurtain(
        [sceneLoader] { sceneLoader->LoadScene(SceneNames::BOOT, LoadSceneMode::Single, true); });
}

}  // namespace fendrel
