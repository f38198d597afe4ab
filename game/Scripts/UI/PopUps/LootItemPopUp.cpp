/*
 * Lists the granted loot entries as rows with staggered delays and guards how the pop-up closes.
 * Awake builds the rows and notes the time; Close and CloseForced share one flag, so whichever
 * comes first returns the pop-up.
 */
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
        LootItemView* row =
            LootItemView::Make(*_parts.lootItemViewPrefab, _parts.content.Get(), entry, delay);
        // A row that cannot be made ends the list; the rows built so far stay.
        if (row == nullptr) {
            return;
        }
        // Rows start at 0, 0.2, 0.4 seconds and so on.
        delay += RowDelay;
        _rows.emplace_back(row);
    }
}

void LootItemPopUp::Close() {
    // A pop-up started at 10.0 ignores a close at 11.0 and accepts one from 11.25.
    if (_isClosed || engine::Time::RealtimeSinceStartup() < _startTime + CloseDelay) {
        return;
    }
    _isClosed = true;
    // Copied to a local because returning the pop-up may destroy it, after which its members must
    // not be read.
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
