#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/SelectUpgradeSkillStep.h"

#include "game/Scripts/Data/SkillsData/SkillData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"
#include "game/Scripts/UI/Tutorials/UpgradePurchase.h"

#include <string>

namespace fendrel {

void SelectUpgradeSkillStep::Construct(ISkillInitializer& skillInitializer, IInventory& mainInventory,
                                       IUIManager& uiManager, IUIBlocker& uiBlocker) {
    Initialize(uiManager, uiBlocker);
    _skillInitializer = &skillInitializer;
    _mainInventory = &mainInventory;
}

engine::Routine SelectUpgradeSkillStep::Wait() {
    BlockUi();
    const SkillData* data = _skillInitializer->GetUnlockedUpgradableSkillData();
    const SkillSettings* settings = data != nullptr ? _skillInitializer->GetSkillSettings(data->Id) : nullptr;
    if (settings == nullptr) {
        UnblockUi();
        co_return;
    }
    TopUpUpgradePrice(*_mainInventory, settings->Upgrade(), data->Level);
    const std::string id = settings->Id();
    co_await engine::NextFrame{};
    engine::Ref<SkillScreen> screen;
    co_await WaitForView(screen);
    const SkillViewButton* tile = screen->GetSkillViewButton(id);
    co_await PointAt(tile != nullptr ? tile->Button() : nullptr);
}

}  // namespace fendrel
