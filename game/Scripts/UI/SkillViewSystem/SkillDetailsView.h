/*
 * Declares a component that draws one skill's details and offers its unlock and upgrade. Scene
 * references arrive through SetParts, while Initialize takes the services. The services, the
 * settings and the skill record are held as raw pointers, so they must stay alive for as long as
 * the view uses them.
 */
#pragma once
// The skill details of the skill overview pop-up: icon and title on the rarity colours of the
// skill's level, its description with the current level's effect, and the gem unlock or the
// card-and-coin upgrade.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/CardViewSystem/CollectionSlots.h"

#include <string>

namespace fendrel {

// Pointers, references and Ref members need no full type here; a source file that reaches into one
// of these types has to include its header.
class IInventory;
class ISaveLoadService;
class ISkillInitializer;
class IUIManager;
class SkillSettings;
class SkillUnlockButton;
class SkillUnlockProgress;
class SkillUpgradeButton;
struct SkillData;
struct SkillDatas;

class SkillDetailsView final : public engine::Component {
public:
    // Each Ref starts empty, so a part left out of the scene data reads as null.
    struct Parts {
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::GradientEffect> backgroundGradient{};
        engine::Ref<engine::ui::GradientEffect> patternGradient{};
        engine::Ref<engine::ui::Text> titleLabel{};
        engine::Ref<engine::ui::Text> descriptionLabel{};
        engine::Ref<SkillUnlockButton> skillUnlockButton{};
        engine::Ref<SkillUnlockProgress> skillUnlockProgress{};
        engine::Ref<engine::ui::Text> levelLabel{};
        engine::Ref<SkillUpgradeButton> skillUpgradeButton{};
        engine::Ref<engine::GameObject> gemInventoryDisplay{};
        engine::Ref<engine::GameObject> coinInventoryDisplay{};
        engine::Ref<engine::GameObject> cardInventoryDisplay{};
    };
    // Scene data; wires the view's own buttons.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // Null when the scene data has no upgrade button.
    SkillUpgradeButton* GetSkillUpgradeButton() const { return _parts.skillUpgradeButton.Get(); }

    // No member keeps the save service, so it can't be reached through this view later.
    void Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                    ISaveLoadService& saveLoadService, IInventory& mainInventory);
    void Deinitialize();

    void TryUnlock();
    void TryUpgrade();

private:
    void OnDestroy() override;
    void UnsubscribeServices();
    void UpdateVisual();
    void UpdateProgress();
    void UpdateUnlock();
    void ShowCounters();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
    SkillDatas* _skillDatas = nullptr;
    const SkillSettings* _skillSettings = nullptr;
    SkillData* _skillData = nullptr;
    // Held by value, which is why CollectionSlots.h is included above instead of a forward
    // declaration.
    CollectionSlots _slots;
    engine::Subscription _unlockClick;
    engine::Subscription _upgradeClick;
    engine::Subscription _unlocked;
    engine::Subscription _upgraded;
};

}  // namespace fendrel
