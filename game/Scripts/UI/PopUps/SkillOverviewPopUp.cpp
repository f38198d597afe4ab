/*
 * Ties a skill details view to the life of the pop-up: Construct stores the services, Awake wires
 * the buttons and hands the services to the view, and OnDestroy undoes both.
 */
#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"

#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"

namespace fendrel {

void SkillOverviewPopUp::Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                                   ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    // This pointer belongs to the base class: Close and the home button go through it, and Awake
    // dereferences it for the view.
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
}

void SkillOverviewPopUp::Awake() {
    OverviewPopUp::Awake();
    WireButtons(_parts.closeButtons, _parts.homeButton.Get());
    if (fendrel::SkillDetailsView* view = _parts.skillDetailsView.Get()) {
        view->Initialize(*_uiManager, *_skillInitializer, *_saveLoadService, *_mainInventory);
    }
}

void SkillOverviewPopUp::OnDestroy() {
    // The details stop following the skill and the inventory.
    if (fendrel::SkillDetailsView* view = _parts.skillDetailsView.Get()) {
        view->Deinitialize();
    }
    UnwireButtons();
}

}  // namespace fendrel
