#pragma once
// The items a loot box just granted, one row each, fading in 0.2 s apart. Its close buttons work
// once the pop-up has stood 1.25 s of real time; closing asks the loot manager for the next box.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

#include <vector>

namespace fendrel {

class LootItemPopUp final : public UIPopUp {
public:
    static constexpr float CloseDelay = 1.25f;
    static constexpr float RowDelay = 0.2f;

    struct Parts {
        std::vector<engine::Ref<engine::ui::Button>> closeButtons;
        engine::Ref<engine::ui::RectTransform> content{};
        const engine::Prefab* lootItemViewPrefab = nullptr;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ILootManager& lootManager);

    // The first close button (the tutorials point at it).
    engine::ui::Button* CloseButtons() const {
        return _parts.closeButtons.empty() ? nullptr : _parts.closeButtons.front().Get();
    }
    const std::vector<engine::Ref<LootItemView>>& Rows() const { return _rows; }

    void Close();
    // Returns the pop-up at once, without the delay and without asking for the next box; nothing
    // when it is closing already.
    void CloseForced();

private:
    void Awake() override;
    void OnDestroy() override { _closeClicks.clear(); }

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ILootManager* _lootManager = nullptr;
    double _startTime = 0.0;
    // Set by the first close of either kind: a pop-up is returned once.
    bool _isClosed = false;
    std::vector<engine::Subscription> _closeClicks;
    std::vector<engine::Ref<LootItemView>> _rows;
};

}  // namespace fendrel
