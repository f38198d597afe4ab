#pragma once
// The skill screen of the main menu: the skill list. It has no buttons of its own; the tab bar
// leads away from it.
#include "engine/core/Ref.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <string>

namespace fendrel {

class SkillSelectionView;
class SkillViewButton;

class SkillScreen final : public UIScreen {
public:
    struct Parts {
        engine::Ref<SkillSelectionView> skillSelectionView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                   ISaveLoadService& saveLoadService, IInventory& mainInventory,
                   IHapticsService& hapticsService);

    // The skill's tile in the list; null when it has none (or the list is not built yet).
    SkillViewButton* GetSkillViewButton(const std::string& skillId) const;

private:
    void Awake() override;

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    IHapticsService* _hapticsService = nullptr;
};

}  // namespace fendrel
