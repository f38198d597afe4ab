/*
 * Passes the injected services on to the tabs and drives the upgrade markers of two of them.
 * Construct has to run before Awake, since Awake does nothing without the services and is the only
 * place that initializes the tabs and subscribes to the collections. After that, an upgrade or
 * unlock event asks its collection again and rewrites the marker, so no marker state is kept here.
 */
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButtonsInitializer.h"

#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"

namespace fendrel {

void TabMenuButtonsInitializer::Construct(IMessageNotificator& messageNotificator,
                                          ISaveLoadService& saveLoadService,
                                          IAircraftInitializer* aircraftInitializer,
                                          ISkillInitializer* skillInitializer,
                                          IHapticsService& hapticsService, ISfxPlayer& sfxPlayer) {
    _messageNotificator = &messageNotificator;
    _saveLoadService = &saveLoadService;
    // The two collections stay pointers because either may be null; Awake and the update methods
    // test them before use.
    _aircraftInitializer = aircraftInitializer;
    _skillInitializer = skillInitializer;
    _hapticsService = &hapticsService;
    _sfxPlayer = &sfxPlayer;
}

void TabMenuButtonsInitializer::Awake() {
    if (_messageNotificator == nullptr) {
        return;  // not injected: a bar outside the game's scenes
    }
    for (const auto& tab : _parts.tabButtons) {
        if (TabMenuButton* button = tab.Get()) {
            button->Initialize(*_messageNotificator, *_saveLoadService, *_hapticsService, *_sfxPlayer);
        }
    }
    if (_aircraftInitializer != nullptr) {
        // The handlers capture this, so their subscriptions are held here and dropped in
        // OnDestroy.
        _subscriptions.push_back(
            _aircraftInitializer->OnUpgrade().Subscribe([this] { UpdateAircraftTab(); }));
        _subscriptions.push_back(_aircraftInitializer->OnUnlock().Subscribe([this] { UpdateAircraftTab(); }));
    }
    if (_skillInitializer != nullptr) {
        _subscriptions.push_back(_skillInitializer->OnUpgrade().Subscribe([this] { UpdateSkillTab(); }));
        _subscriptions.push_back(_skillInitializer->OnUnlock().Subscribe([this] { UpdateSkillTab(); }));
    }
    // The events only tell of later changes, so the starting state of both markers is set here,
    // once the tabs have their services.
    UpdateSkillTab();
    UpdateAircraftTab();
}

void TabMenuButtonsInitializer::OnDestroy() {
    _subscriptions.clear();
}

void TabMenuButtonsInitializer::UpdateSkillTab() {
    if (TabMenuButton* tab = _parts.skillTabButton.Get(); tab != nullptr && _skillInitializer != nullptr) {
        tab->EnableAction(_skillInitializer->HasUpgradableSkill());
    }
}

void TabMenuButtonsInitializer::UpdateAircraftTab() {
    if (TabMenuButton* tab = _parts.aircraftTabButton.Get();
        tab != nullptr && _aircraftInitializer != nullptr) {
        tab->EnableAction(_aircraftInitializer->HasUpgradableAircraft());
    }
}

}  // namespace fendrel
