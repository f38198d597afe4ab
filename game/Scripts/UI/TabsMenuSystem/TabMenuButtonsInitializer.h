#pragma once
// The main menu's tab bar: gives every tab its services when the bar is created, and keeps the
// aircraft and skill tabs' upgrade markers on whenever something there can be upgraded.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"

#include <vector>

namespace fendrel {

class TabMenuButton;

class TabMenuButtonsInitializer final : public engine::Component {
public:
    struct Parts {
        std::vector<engine::Ref<TabMenuButton>> tabButtons{};
        engine::Ref<TabMenuButton> skillTabButton{};
        engine::Ref<TabMenuButton> aircraftTabButton{};
        // Named for the bar's authors; the code reads only the two above.
        engine::Ref<TabMenuButton> raceTabButton{};
        engine::Ref<TabMenuButton> modTabButton{};
        engine::Ref<TabMenuButton> shopTabButton{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The collections are optional: without one its tab's marker is left as the scene has it.
    void Construct(IMessageNotificator& messageNotificator, ISaveLoadService& saveLoadService,
                   IAircraftInitializer* aircraftInitializer, ISkillInitializer* skillInitializer,
                   IHapticsService& hapticsService, ISfxPlayer& sfxPlayer);

private:
    void Awake() override;
    void OnDestroy() override;
    void UpdateSkillTab();
    void UpdateAircraftTab();

    Parts _parts;
    IMessageNotificator* _messageNotificator = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    IHapticsService* _hapticsService = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace fendrel
