#include "game/Scripts/UI/PopUps/LootItemPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void LootItemPopUp::Construct(IUIManager& uiManager, ILootManager& lootManager) {
    _uiManager = &uiManager;
    _lootManager = &lootManager;
}

void LootItemPopUp::Awake() {
    UIPopUp::Awake();
    for (const auto& button : _parts.closeButtons) {
        if (button) {
            _closeClicks.push_back(button->OnClick().Subscribe([this] { Close(); }));
        }
    }
    _startTime = engine::Time::RealtimeSinceStartup();
    if (_parts.lootItemViewPrefab == nullptr) {
        return;
    }
    float delay = 0.0f;
    for (const LootEntry& entry : _lootManager->CurrentLootItemEntries()) {
        engine::GameObject& rowObject =
            _parts.lootItemViewPrefab->InstantiateWithoutInjection(_parts.content.Get());
        LootItemView* row = rowObject.GetComponent<LootItemView>();
        if (row == nullptr) {
            engine::Log::Error("Error. The loot row template has no LootItemView");
            engine::Destroy(rowObject);
            return;
        }
        row->Initialize(entry);
        row->PlayAnimation(delay);
        delay += RowDelay;
        _rows.emplace_back(row);
    }
}

void LootItemPopUp::Close() {
    if (_isClosed || engine::Time::RealtimeSinceStartup() < _startTime + CloseDelay) {
        return;
    }
    _isClosed = true;
    ILootManager* lootManager = _lootManager;
    _uiManager->ReturnPopUp(this, false);
    lootManager->RequireLootBoxDisplay();
}

void LootItemPopUp::CloseForced() {
    if (_isClosed) {
        return;
    }
    _isClosed = true;
    _uiManager->ReturnPopUp(this, false);
}

}  // namespace fendrel
