#pragma once
// The skill list of the skill screen: one tile per skill in the collection's order, split into an
// unlocked and a locked group; an unlock moves the tiles between the groups.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace fendrel {

class IHapticsService;
class IInventory;
class ISaveLoadService;
class ISkillInitializer;
class IUIManager;
class SkillViewButton;

class SkillSelectionView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::ScrollRect> scrollRect{};
        engine::Ref<engine::ui::RectTransform> contentRect{};
        engine::Ref<engine::ui::RectTransform> unlockedContentRect{};
        engine::Ref<engine::ui::RectTransform> lockedContentRect{};
        // The tile template; its root carries the SkillViewButton.
        const engine::Prefab* skillViewButton = nullptr;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }

    // The haptics service may be absent; the save service is not read (the collection holds the
    // records).
    void Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                    ISaveLoadService& saveLoadService, IInventory& mainInventory,
                    IHapticsService* hapticsService);

    // The first tile of the skill; null when none.
    SkillViewButton* GetSkillViewButton(const std::string& skillId) const;
    const std::vector<engine::Ref<SkillViewButton>>& SkillViewButtons() const { return _skillViewButtons; }

private:
    void OnDestroy() override { _unlocked = {}; }
    void Unlocked();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    std::vector<engine::Ref<SkillViewButton>> _skillViewButtons;
    engine::Subscription _unlocked;
};

}  // namespace fendrel
