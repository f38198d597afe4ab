#pragma once
// The pit-stop screen: the skill shop over a frozen level. Showing it stops game time; Continue
// hands the chosen skills over and gives back the time scale it found. Hiding it by any other way
// gives the time back too, so the game never stays frozen behind a closed shop.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"

namespace fendrel {

class HUDResourceDisplay;
class PitStopView;

class PitStopScreen final : public UIScreen {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> continueButton{};
        engine::Ref<fendrel::PitStopView> pitStopView{};
        engine::Ref<HUDResourceDisplay> coinsDisplay{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                   ISaveLoadService& saveLoadService, IInventory& mainInventory,
                   IHapticsService& hapticsService, ITransientInventory& transientInventory);

    engine::ui::Button* ContinueButton() const { return _parts.continueButton.Get(); }
    fendrel::PitStopView* PitStopView() const { return _parts.pitStopView.Get(); }

    // Applies the chosen skills and gives the time back; the screen stays shown.
    void Continue();

    engine::Event<> OnContinue;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FreezeTime();
    void RestoreTime();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    IHapticsService* _hapticsService = nullptr;
    ITransientInventory* _transientInventory = nullptr;
    float _initialTimeScale = 1;
    // Whether this screen froze the time and has not given it back yet.
    bool _holdsTime = false;
    engine::Subscription _continueClick;
    engine::Subscription _showing;
    engine::Subscription _hiding;
};

}  // namespace fendrel
