/*
 * Keeps an upgrade's card in step with the player's progress and buys the next level on a click.
 * Awake wires the click; Initialize stores the services, fills in title and icon, and subscribes.
 * Later upgrade and update events run Refresh, which works out the whole state again from
 * _upgradeData, the stat value and the current mission and chapter. GameUpgradesDisplay passes the
 * same three services on to its buttons.
 */
#include "game/Scripts/UI/GameUpgradeViewSystem/GameUpgradeButton.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/CustomExtensions.h"

#include <limits>

namespace fendrel {

namespace {
// Marks in _shownPrice that "Max" is on the label. It differs from the -1 set by Initialize, so
// the first Refresh of a finished upgrade still writes the text.
constexpr int32_t kMaxShown = -2;

// Stays at the largest level instead of overflowing, which is undefined for signed integers.
int32_t NextLevel(int32_t level) {
    return level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
}
}  // namespace

void GameUpgradeButton::Awake() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { Upgrade(); });
    }
}

void GameUpgradeButton::OnDestroy() {
    _click.Unsubscribe();
    _upgraded.Unsubscribe();
    _updated.Unsubscribe();
}

void GameUpgradeButton::Initialize(IGameUpgradeInitializer& gameUpgradeInitializer,
                                   IChapterManager& chapterManager, IStatInitializer& statInitializer) {
    // A repeated Initialize drops only these two; the click subscription belongs to Awake and
    // stays.
    _upgraded.Unsubscribe();
    _updated.Unsubscribe();
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _chapterManager = &chapterManager;
    _statInitializer = &statInitializer;
    _upgradeData = _parts.upgradeSettings != nullptr
                       ? gameUpgradeInitializer.GetUpgradeData(_parts.upgradeSettings->Id())
                       : nullptr;
    // Forgets what was shown, so the Refresh below writes both texts even if the level and price
    // equal the old ones.
    _shownLevel = -1;
    _shownPrice = -1;
    if (_parts.upgradeSettings != nullptr) {
        cardview::SetText(_parts.titleLabel.Get(), _parts.upgradeSettings->Title());
        cardview::SetIcon(_parts.icon.Get(), _parts.upgradeSettings->Icon());
    }
    Refresh();
    _upgraded = gameUpgradeInitializer.OnUpgrade().Subscribe([this](const std::string&) { Refresh(); });
    _updated = gameUpgradeInitializer.OnUpdate().Subscribe([this] { Refresh(); });
}

void GameUpgradeButton::Refresh() {
    const GameUpgradeSettings* settings = _parts.upgradeSettings;
    if (settings == nullptr || _upgradeData == nullptr) {
        return;
    }
    const int32_t level = _upgradeData->Level;
    const int32_t steps = settings->RequiredSteps();
    cardview::Show(_parts.stepsView.Get(), steps > 0);
    for (size_t i = 0; i < _parts.stepsViewActions.size(); ++i) {
        // With Step at 2 and four marks, marks 0 and 1 are shown and 2 and 3 hidden.
        cardview::Show(_parts.stepsViewActions[i].Get(), static_cast<int64_t>(i) < _upgradeData->Step);
    }
    const int32_t statValue =
        engine::Mathf::SaturateToInt32(_statInitializer->GetUpgradeValue(settings->StatReference(), 0));
    // Either ceiling ends the upgrade: its own last level, or a stat already at its largest value.
    // At level 3 of 10 with the stat at 50 of 50, the card reads "Max".
    const bool upgradable = level < settings->MaxLevel() && statValue < settings->MaxValue();

    if (level != _shownLevel) {
        _shownLevel = level;
        cardview::SetText(_parts.levelLabel.Get(), "Level " + engine::FormatInt(level));
    }
    const int32_t next = NextLevel(level);
    if (upgradable) {
        // The price depends on the mission and chapter as well as on the level, so it is compared
        // separately and can change while the level stays.
        const int32_t price = settings->GetCoinPrice(next, _chapterManager->CurrentMissionNumber(),
                                                     _chapterManager->CurrentChapterNumber());
        if (price != _shownPrice) {
            _shownPrice = price;
            cardview::SetText(_parts.priceLabel.Get(), CustomExtensions::CurrencyPrettyString(price));
        }
    } else if (_shownPrice != kMaxShown) {
        _shownPrice = kMaxShown;
        cardview::SetText(_parts.priceLabel.Get(), "Max");
    }

    // Availability is asked only below both ceilings; a finished upgrade is shown like one that
    // cannot be afforded.
    const bool affordable = upgradable && _gameUpgradeInitializer->UpgradeAvailable(settings->Id(), next);
    if (engine::ui::Button* button = _parts.button.Get()) {
        button->SetInteractable(affordable);
    }
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->SetAlpha(affordable ? 1.0f : UnaffordableAlpha);
    }
}

void GameUpgradeButton::Upgrade() {
    const GameUpgradeSettings* settings = _parts.upgradeSettings;
    if (settings == nullptr || _upgradeData == nullptr || _gameUpgradeInitializer == nullptr) {
        return;
    }
    // The level is read and availability checked again at the click, because the button reflects
    // only the last Refresh. Nothing is redrawn here; that is left to the subscribed events.
    const int32_t next = NextLevel(_upgradeData->Level);
    if (_gameUpgradeInitializer->UpgradeAvailable(settings->Id(), next) &&
        _upgradeData->Level < settings->MaxLevel()) {
        _gameUpgradeInitializer->Upgrade(settings->Id(), next);
    }
}

void GameUpgradesDisplay::Initialize(IGameUpgradeInitializer& gameUpgradeInitializer,
                                     IChapterManager& chapterManager, IStatInitializer& statInitializer) {
    // Empty references in the list are skipped.
    for (const auto& button : _upgradeButtons) {
        if (GameUpgradeButton* upgrade = button.Get()) {
            upgrade->Initialize(gameUpgradeInitializer, chapterManager, statInitializer);
        }
    }
}

}  // namespace fendrel
