#pragma once
// The rows of the win and lose screens, built once when the screen is made: on a win the
// mission's rewards, then what the run collected. Coins collected in flight were credited then, so
// coins get only the Income stat's share on top; other mission rewards are credited here; the
// run's other loot is only listed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class IChapterManager;
class ILootManager;
class IStatInitializer;
class IUIManager;
class InventoryItem;
class LootItemView;

class LootItemsContainerView final : public engine::Component {
public:
    // Each row starts to fade in this long after the one before.
    static constexpr float RowDelay = 0.2f;

    struct Parts {
        engine::Ref<engine::Transform> content{};
        // The row template; its root carries the LootItemView.
        const engine::Prefab* lootItemViewPrefab = nullptr;
        const InventoryItem* coinItem = nullptr;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Initialize(IUIManager& uiManager, ILootManager& lootManager, IStatInitializer& statInitializer,
                    IChapterManager& chapterManager, bool isWin);

    const std::vector<engine::Ref<LootItemView>>& Rows() const { return _rows; }

private:
    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ILootManager* _lootManager = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    std::vector<engine::Ref<LootItemView>> _rows;
};

// The coins added on top of `amount` collected coins: floor(income × amount − amount), in single
// precision as the tuning is.
int32_t IncomeBonus(float income, int32_t amount);

}  // namespace fendrel
