#pragma once
// Developer cheats on the debug console, in every build: reset the save and quit; set the level,
// mission or chapter and restart from the boot scene; add currencies and cards to the main
// inventory. The variables belong to the console (ConsoleVariables); this component attaches its
// handlers while it exists.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace fendrel {

class ConsoleActionsAndVariables final : public engine::Component {
public:
    static constexpr std::string_view kResetActionName = "Reset Game (Restart Required)";
    // Positions in the main inventory's authored slot list.
    static constexpr size_t kCoinsSlot = 0;
    static constexpr size_t kGemsSlot = 1;
    static constexpr size_t kUnlockCardsSlot = 2;
    static constexpr size_t kPlaneUpgradeCardsSlot = 3;
    static constexpr size_t kSkillUpgradeCardsSlot = 5;

    void Construct(ISaveLoadService& saveLoadService, IScreenFader& screenFader, ISceneLoader& sceneLoader,
                   IInventory& mainInventory);

    void ResetGame();
    void ChangeLevel(int32_t value);
    void ChangeMission(int32_t value);
    void ChangeChapter(int32_t value);
    void AddCoins(int32_t value) { AddToSlot(kCoinsSlot, value); }
    void AddGems(int32_t value) { AddToSlot(kGemsSlot, value); }
    void AddUnlockCards(int32_t value) { AddToSlot(kUnlockCardsSlot, value); }
    void AddPlaneUpgradeCards(int32_t value) { AddToSlot(kPlaneUpgradeCardsSlot, value); }
    void AddSkillUpgradeCards(int32_t value) { AddToSlot(kSkillUpgradeCardsSlot, value); }

private:
    void Awake() override;
    void OnDestroy() override;
    void AddToSlot(size_t index, int32_t value);
    void Restart();

    ISaveLoadService* _saveLoadService = nullptr;
    IScreenFader* _screenFader = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
    IInventory* _mainInventory = nullptr;
    std::array<engine::Subscription, 6> _handlers;
    bool _registered = false;
};

}  // namespace fendrel
