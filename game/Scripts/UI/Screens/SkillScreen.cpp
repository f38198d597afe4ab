/*
 * Passes the services received in Construct on to the skill list in Awake, and forwards tile
 * lookups to that same list. Construct must therefore come before Awake, which dereferences four
 * of the stored pointers.
 */
#include "game/Scripts/UI/Screens/SkillScreen.h"

#include "game/Scripts/UI/SkillViewSystem/SkillSelectionView.h"

namespace fendrel {

void SkillScreen::Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                            ISaveLoadService& saveLoadService, IInventory& mainInventory,
                            IHapticsService& hapticsService) {
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _hapticsService = &hapticsService;
}

void SkillScreen::Awake() {
    UIScreen::Awake();
    if (SkillSelectionView* view = _parts.skillSelectionView.Get()) {
        view->Initialize(*_uiManager, *_skillInitializer, *_saveLoadService, *_mainInventory,
                         _hapticsService);
    }
}

// An unset view gives null too, so callers have one result to check for every way a tile can be
// absent.
SkillViewButton* SkillScreen::GetSkillViewButton(const std::string& skillId) const {
    const SkillSelectionView* view = _parts.skillSelectionView.Get();
    return view != nullptr ? view->GetSkillViewButton(skillId) : nullptr;
}

}  // namespace fendrel
