/*
 * Answers taps on a locked league button with a toast, and lays out and fills the views of a
 * match's players. The button subscribes in Awake and gets its services later through Initialize.
 * The grid views turn a player count into a constraint count, and the player display switches
 * between a waiting and a known state.
 */
#include "game/Scripts/UI/LeagueViewSystem/LeagueButton.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"

namespace fendrel {

void LeagueButton::Awake() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
}

void LeagueButton::Initialize(IUIManager& uiManager, IMessageNotificator& messageNotificator) {
    _uiManager = &uiManager;
    _messageNotificator = &messageNotificator;
}

void LeagueButton::Clicked() {
    // Without Initialize there is no toast service: the tap does nothing.
    if (_parts.lockSettings == nullptr || !_parts.lockSettings->LockCompletely() ||
        _messageNotificator == nullptr) {
        return;
    }
    _messageNotificator->ShowNotification(_parts.lockSettings->Description(), 1.0f);
}

// Examples: 3 players give 3 columns, 4 give 2, and 10 give 5.
void MatchmakingContentView::UpdateGrid(int maxCount) {
    if (engine::ui::GridLayoutGroup* grid = _gridLayoutGroup.Get()) {
        grid->SetConstraintCount(maxCount < 4 ? maxCount : maxCount / 2);
    }
}

// The count covers both teams, so a team has half of it. With 6 players a team of 3 gets 3
// columns; with 8 a team of 4 gets 2 columns and so two rows.
void MatchmakingTeamContentView::UpdateGrid(int maxCount) {
    const int columns = maxCount < 8 ? maxCount / 2 : maxCount / 4;
    for (const auto& grid : {_gridLayoutGroupA, _gridLayoutGroupB}) {
        if (engine::ui::GridLayoutGroup* group = grid.Get()) {
            group->SetConstraintCount(columns);
        }
    }
}

void MatchmakingPlayerDisplay::UpdateView(const std::string& userName, const engine::ui::Sprite* userIcon) {
    engine::GameObject* user = _parts.userView.Get();
    // The switch from waiting to known is made while the user view is still inactive; later calls
    // just refresh the name and icon.
    if (user != nullptr && !user->ActiveSelf()) {
        cardview::Show(_parts.waitView.Get(), false);
        user->SetActive(true);
        if (engine::ui::Image* icon = _parts.userIcon.Get()) {
            icon->GetGameObject().SetActive(true);
        }
    }
    cardview::SetText(_parts.userName.Get(), userName);
    cardview::SetIcon(_parts.userIcon.Get(), userIcon);
}

// Goes back to the waiting state, so a display that is enabled again does not show the previous
// player.
void MatchmakingPlayerDisplay::OnDisable() {
    cardview::Show(_parts.waitView.Get(), true);
    cardview::Show(_parts.userView.Get(), false);
    if (engine::ui::Image* icon = _parts.userIcon.Get()) {
        icon->GetGameObject().SetActive(false);
    }
}

}  // namespace fendrel
