#pragma once
// One coin-bought game upgrade of the home screen: its title, level, icon and price ("Max" when
// no level is left), its purchase steps, and a button that is on, at full opacity, only while the
// coins cover the next level. It follows every purchase and every coin change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace fendrel {

class GameUpgradeSettings;
class IChapterManager;
class IGameUpgradeInitializer;
class IStatInitializer;
struct UpgradeData;

class GameUpgradeButton final : public engine::Component {
public:
    static constexpr float UnaffordableAlpha = 0.5f;

    struct Parts {
        const GameUpgradeSettings* upgradeSettings = nullptr;
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::Text> titleLabel{};
        engine::Ref<engine::ui::Text> levelLabel{};
        engine::Ref<engine::ui::Text> priceLabel{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::GameObject> stepsView{};
        std::vector<engine::Ref<engine::GameObject>> stepsViewActions;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Initialize(IGameUpgradeInitializer& gameUpgradeInitializer, IChapterManager& chapterManager,
                    IStatInitializer& statInitializer);
    void Upgrade();

private:
    void Awake() override;
    void OnDestroy() override;
    void Refresh();

    Parts _parts;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    UpgradeData* _upgradeData = nullptr;
    engine::Subscription _click;
    engine::Subscription _upgraded;
    engine::Subscription _updated;
    // The texts shown, kept so that an unchanged refresh builds none.
    int32_t _shownLevel = -1;
    int32_t _shownPrice = -1;
};

// The row of game-upgrade buttons.
class GameUpgradesDisplay final : public engine::Component {
public:
    // Scene data.
    void SetUpgradeButtons(std::vector<engine::Ref<GameUpgradeButton>> buttons) {
        _upgradeButtons = std::move(buttons);
    }
    const std::vector<engine::Ref<GameUpgradeButton>>& UpgradeButtons() const { return _upgradeButtons; }

    void Initialize(IGameUpgradeInitializer& gameUpgradeInitializer, IChapterManager& chapterManager,
                    IStatInitializer& statInitializer);

private:
    std::vector<engine::Ref<GameUpgradeButton>> _upgradeButtons;
};

}  // namespace fendrel
