#pragma once
// The main-menu screen: its displays (level, chapter, game upgrades, daily reward, weapon
// capacity, power, the current mission) are initialised when it is first shown, the daily reward
// again at every show, and it tells its listeners when the player asks to play: on the press of
// the play button, before the finger lifts.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/GameModeSystem/IGameModeSelector.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class ChapterDisplay;
class DailyRewardProgressDisplay;
class GameUpgradesDisplay;
class LevelDisplay;
class PowerDisplay;
class ProgressButton;
class WeaponCapacityDisplay;

class HomeScreen : public UIScreen {
public:
    // The id under which the aircraft details view asks for its model's render.
    static constexpr const char* screenId = "view_large";

    struct Parts {
        engine::Ref<DailyRewardProgressDisplay> dailyRewardProgressDisplay{};
        engine::Ref<GameUpgradesDisplay> gameUpgradesDisplay{};
        engine::Ref<LevelDisplay> levelDisplay{};
        engine::Ref<ChapterDisplay> chapterDisplay{};
        engine::Ref<WeaponCapacityDisplay> weaponCapacityDisplay{};
        engine::Ref<PowerDisplay> powerDisplay{};
        engine::Ref<ProgressButton> progressButton{};
        engine::Ref<engine::ui::Button> playButton{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, IGameModeSelector* gameModeSelector,
                   IDailyRewardManager& dailyRewardManager, IUIObjectRender* uiObjectRender,
                   IAircraftInitializer* aircraftInitializer, IMessageNotificator& messageNotificator,
                   TutorialsManager* tutorialsManager, ISaveLoadService& saveLoadService,
                   IGameUpgradeInitializer& gameUpgradeInitializer, IStatInitializer& statInitializer,
                   IChapterManager& chapterManager, IHapticsService& hapticsService);

    // Raised when the play button is pressed down.
    engine::Event<> OnPlayButtonPressed;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitializeDailyReward();
    void HookPlayButton();
    void UnhookPlayButton();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IGameModeSelector* _gameModeSelector = nullptr;
    IDailyRewardManager* _dailyRewardManager = nullptr;
    IUIObjectRender* _uiObjectRender = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    IMessageNotificator* _messageNotificator = nullptr;
    TutorialsManager* _tutorialsManager = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    IHapticsService* _hapticsService = nullptr;
    // The play button's trigger and the entry this screen added to it.
    engine::Ref<engine::ui::EventTrigger> _trigger;
    engine::ui::EventTrigger::Entry* _pointerDownEntry = nullptr;
    engine::Subscription _pointerDown;
};

}  // namespace fendrel
