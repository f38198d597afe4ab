#pragma once
// The loot-box pop-up: the rendered box in its rarity's colours, one pip per upgrade tap. Each of
// the first taps (one per pip) may raise the box's rarity; the next one opens it, and the pop-up
// returns one second of real time after the box has opened. The tap target stays off until the
// box is drawn, so no tap is lost on a box that cannot animate yet.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

#include <vector>

namespace fendrel {

class LootBoxPopUp final : public UIPopUp {
public:
    static constexpr float ReturnDelay = 1.0f;

    struct Parts {
        engine::Ref<engine::ui::Image> background{};
        engine::Ref<engine::ui::GradientEffect> backgroundGradient{};
        engine::Ref<engine::ui::GradientEffect> patternGradient{};
        engine::Ref<engine::ui::Text> rarityLabel{};
        engine::Ref<LootBoxView> lootBoxView{};
        std::vector<engine::Ref<LootRarityProgressView>> rarityProgress;
        engine::Ref<engine::ui::Button> upgradeButton{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, IUIObjectRender& uiObjectRender, ILootManager& lootManager,
                   ISfxPlayer& sfxPlayer);

    engine::ui::Button* UpgradeButton() const { return _parts.upgradeButton.Get(); }
    // Upgrade taps made so far.
    int Rarity() const { return _rarity; }
    void Tap();

private:
    void Awake() override;
    void OnDestroy() override;
    void RefreshView();
    void UpgradeComplete();
    void OpenComplete();
    engine::Routine ReturnAfterDelay();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IUIObjectRender* _uiObjectRender = nullptr;
    ILootManager* _lootManager = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    int _rarity = 0;
    bool _opening = false;
    engine::Subscription _click;
    engine::Subscription _upgradeComplete;
    engine::Subscription _openComplete;
    engine::Subscription _renderReady;
};

}  // namespace fendrel
