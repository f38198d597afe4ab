/*
 * Picks the skill the tutorial leads to and hands its upgrade, level and id to the shared
 * SelectTile, with the skill screen's tile getter.
 */
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/SelectUpgradeSkillStep.h"

#include "game/Scripts/Data/SkillsData/SkillData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"

namespace fendrel {

void SelectUpgradeSkillStep::Construct(ISkillInitializer& skillInitializer, IInventory& mainInventory,
                                       IUIManager& uiManager, IUIBlocker& uiBlocker) {
    Initialize(uiManager, uiBlocker);
    _skillInitializer = &skillInitializer;
    _mainInventory = &mainInventory;
}

// No co_await here: the skill is looked up at the call itself, and the routine returned is
// SelectTile's own.
engine::Routine SelectUpgradeSkillStep::Wait() {
    const SkillData* data = _skillInitializer->GetUnlockedUpgradableSkillData();
    const SkillSettings* settings = data != nullptr ? _skillInitializer->GetSkillSettings(data->Id) : nullptr;
    // Reached with no upgradable skill or with no settings for it; SelectTile then gets no
    // upgrade, level 0 and an empty id.
    if (settings == nullptr) {
        return SelectTile(*_mainInventory, nullptr, 0, {}, &SkillScreen::GetSkillViewButton);
    }
    return SelectTile(*_mainInventory, &settings->Upgrade(), data->Level, settings->Id(),
                      &SkillScreen::GetSkillViewButton);
}

}  // namespace fendrel
