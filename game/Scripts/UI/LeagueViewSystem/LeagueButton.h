#pragma once
// The league button of the home screen and the matchmaking views. Nothing opens a league yet: the
// button only shows its lock as a toast once initialised, and the views are driven by no screen.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace fendrel {

class IMessageNotificator;
class IUIManager;
class LockSettings;

class LeagueButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Text> title{};
        engine::AssetReference leaguesPopUpReference{};
        engine::Ref<engine::GameObject> enabledState{};
        engine::Ref<engine::GameObject> disabledState{};
        const LockSettings* lockSettings = nullptr;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Initialize(IUIManager& uiManager, IMessageNotificator& messageNotificator);
    void Clicked();

private:
    void Awake() override;
    void OnDestroy() override { _click.Unsubscribe(); }

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IMessageNotificator* _messageNotificator = nullptr;
    engine::Subscription _click;
};

// The grid of a match's players: one column per player below 4, else two rows.
class MatchmakingContentView final : public engine::Component {
public:
    void SetGrid(engine::ui::GridLayoutGroup* grid) { _gridLayoutGroup = grid; }
    void UpdateGrid(int maxCount);

private:
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroup;
};

// The two teams' grids.
class MatchmakingTeamContentView final : public engine::Component {
public:
    void SetParts(engine::ui::RectTransform* teamA, engine::ui::RectTransform* teamB,
                  engine::ui::GridLayoutGroup* gridA, engine::ui::GridLayoutGroup* gridB) {
        _teamA = teamA;
        _teamB = teamB;
        _gridLayoutGroupA = gridA;
        _gridLayoutGroupB = gridB;
    }
    engine::ui::RectTransform* TeamAContent() const { return _teamA.Get(); }
    engine::ui::RectTransform* TeamBContent() const { return _teamB.Get(); }
    void UpdateGrid(int maxCount);

private:
    engine::Ref<engine::ui::RectTransform> _teamA;
    engine::Ref<engine::ui::RectTransform> _teamB;
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroupA;
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroupB;
};

// One player of a match: waiting until the player is known, then the name and icon.
class MatchmakingPlayerDisplay final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::GameObject> userView{};
        engine::Ref<engine::ui::Text> userName{};
        engine::Ref<engine::ui::Image> userIcon{};
        engine::Ref<engine::ui::Image> userAircraftIcon{};
        engine::Ref<engine::ui::Text> userRank{};
        engine::Ref<engine::GameObject> waitView{};
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void UpdateView(const std::string& userName, const engine::ui::Sprite* userIcon);

private:
    void OnDisable() override;

    Parts _parts;
};

}  // namespace fendrel
