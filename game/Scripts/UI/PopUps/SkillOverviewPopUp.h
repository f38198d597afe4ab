/*
 * Declares a pop-up that passes four services on to a details view and leaves its button handling
 * to the base class. Construct and SetParts have to come before Awake, which uses the results of
 * both.
 */
#pragma once
// The skill overview pop-up: the selected skill's details, closed by its close buttons.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/PopUps/OverviewPopUp.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <vector>

namespace fendrel {

class SkillDetailsView;

class SkillOverviewPopUp final : public OverviewPopUp {
public:
    struct Parts {
        std::vector<engine::Ref<engine::ui::Button>> closeButtons{};
        engine::Ref<engine::ui::Button> homeButton{};
        engine::Ref<fendrel::SkillDetailsView> skillDetailsView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                   ISaveLoadService& saveLoadService, IInventory& mainInventory);

    // Inside this class the method hides the type of the same name, so the type has to be written
    // with its namespace, here and in the member functions' bodies. Null while no view is
    // assigned.
    fendrel::SkillDetailsView* SkillDetailsView() const { return _parts.skillDetailsView.Get(); }

private:
    void Awake() override;
    void OnDestroy() override;

    Parts _parts;
    // Not owned; Awake dereferences all three when there is a details view.
    ISkillInitializer* _skillInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
};

}  // namespace fendrel
