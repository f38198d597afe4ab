/*
 * Builds the loot rows of a finished run and credits what is still owed. Initialize gathers the
 * mission rewards and the collected loot, then sends both lists through addRow, which credits an
 * entry first and makes its row second. The income bonus is worked out separately for each coin
 * entry.
 */
#include "game/Scripts/UI/LootViewSystem/LootItemsContainerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <cmath>

namespace fendrel {

// With income 1.25 and 10 coins, 12.5 less 10 is 2.5, which floors to 2; an income of 1 gives 0.
// The cast holds a result beyond the int32 range at its limit.
int32_t IncomeBonus(float income, int32_t amount) {
    const float collected = static_cast<float>(amount);
    const float withIncome = income * collected;
    const float bonus = withIncome - collected;
    return engine::SaturateCast<int32_t>(std::floor(bonus));
}

// Call it once per view: a second call would credit the loot again and add its rows behind the
// first ones.
void LootItemsContainerView::Initialize(IUIManager& uiManager, ILootManager& lootManager,
                                        IStatInitializer& statInitializer, IChapterManager& chapterManager,
                                        bool isWin) {
    _uiManager = &uiManager;
    _lootManager = &lootManager;
    _statInitializer = &statInitializer;
    _chapterManager = &chapterManager;

    std::vector<LootEntry> rewards;
    if (isWin) {
        if (const MissionSettings* mission =
                chapterManager.GetMissionSettings(chapterManager.CurrentMissionNumber())) {
            rewards = mission->Rewards();
        }
    }
    // Kept as a copy taken before anything is credited, so the credits below cannot change the
    // list being walked.
    const std::vector<LootEntry> collected = lootManager.CurrentTempLootEntries();
    const float income = statInitializer.GetStatValue(StatId::Income);

    float delay = 0.0f;
    auto addRow = [&](const LootEntry& entry, bool fromRewards) {
        if (entry.Item == nullptr) {
            return;
        }
        LootEntry shown = entry;
        if (_parts.coinItem != nullptr && entry.Item->Id() == _parts.coinItem->Id()) {
            const int32_t bonus = IncomeBonus(income, entry.Amount);
            lootManager.AddInventoryItem(_parts.coinItem, bonus);
            // The row shows the full sum although just the bonus is credited here: 10 coins at
            // income 1.25 credit 2 and show 12.
            shown.Amount = entry.Amount + bonus;
        } else if (fromRewards) {
            lootManager.AddLootItem(entry.Item, entry.Amount);
        }
        // Crediting is done by this point, so a missing template or a failed row costs the player
        // nothing.
        if (_parts.lootItemViewPrefab == nullptr) {
            return;
        }
        LootItemView* row =
            LootItemView::Make(*_parts.lootItemViewPrefab, _parts.content.Get(), shown, delay);
        if (row == nullptr) {
            return;
        }
        // Moves on after a row was really made, so skipped entries leave no gap: rows start at 0,
        // 0.2, 0.4 seconds and so on, across both lists.
        delay += RowDelay;
        _rows.emplace_back(row);
    };
    for (const LootEntry& entry : rewards) {
        addRow(entry, true);
    }
    for (const LootEntry& entry : collected) {
        addRow(entry, false);
    }
}

}  // namespace fendrel
