#pragma once
// One tile of the skill list: icon and title on the colours of the skill's rarity at its level, and
// its locked, unlocking or unlocked state. A completely locked skill reads "Available soon" and
// takes no tap, whatever its saved flags say.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace fendrel {

class IHapticsService;
class IInventory;
class ISkillInitializer;
class IUIManager;
class InventorySlot;
class SkillSettings;
class SkillUpgradeButton;
struct SkillData;

class SkillViewButton final : public engine::Component {
public:
    struct Parts {
        engine::AssetReference skillOverviewPopUpReference{};
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::GradientEffect> backgroundGradient{};
        engine::Ref<engine::ui::GradientEffect> patternGradient{};
        engine::Ref<engine::ui::Text> title{};
        engine::Ref<engine::GameObject> lockState{};
        engine::Ref<engine::ui::Text> lockLabel{};
        engine::Ref<engine::ui::Text> lockPriceLabel{};
        engine::Ref<engine::ui::Image> lockResourceIcon{};
        engine::Ref<engine::GameObject> unlockingState{};
        engine::Ref<engine::ui::Text> unlockingLabel{};
        engine::Ref<engine::ui::Text> unlockingPriceLabel{};
        engine::Ref<engine::ui::Image> unlockingResourceIcon{};
        engine::Ref<engine::ui::Image> unlockingCardIcon{};
        engine::Ref<engine::ui::Slider> unlockingSlider{};
        engine::Ref<engine::GameObject> progressState{};
        engine::Ref<SkillUpgradeButton> skillUpgradeButton{};
        engine::Ref<engine::ui::Text> levelLabel{};
    };
    // Scene data; wires the tile's button.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    engine::ui::Button* Button() const { return _parts.button.Get(); }
    // Empty without data.
    const std::string& SkillId() const;
    const std::string& Id() const { return SkillId(); }
    bool IsUnlocked() const;

    // Without data (null) the tile keeps its template look. The haptics service may be absent.
    void Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer, SkillData* skillData,
                    IInventory& mainInventory, IHapticsService* hapticsService);

    void OnClick();

private:
    void OnDestroy() override;
    void Unsubscribe();
    void UpdateVisual();
    void UpdateState();

    Parts _parts;
    const SkillSettings* _skillSettings = nullptr;
    SkillData* _skillData = nullptr;
    IUIManager* _uiManager = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
    InventorySlot* _cardInventorySlot = nullptr;
    InventorySlot* _coinInventorySlot = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::Subscription _click;
    engine::Subscription _unlocked;
    engine::Subscription _upgraded;
    engine::Subscription _cardsChanged;
    engine::Subscription _coinsChanged;
};

}  // namespace fendrel
