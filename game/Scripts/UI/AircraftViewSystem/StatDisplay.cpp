/*
 * Fills one stat row from the aircraft's upgrade table: it sums the rating up to the current
 * level, looks up the gain of the next level, and writes both to the labels and bars. Nothing is
 * kept between calls, so UpdateStat must be called again after a level or unlock change.
 */
#include "game/Scripts/UI/AircraftViewSystem/StatDisplay.h"

#include "game/Scripts/Game/CardUpgradeSystem/AircraftCardUpgrade.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/CustomExtensions.h"

namespace fendrel {

StatId StatDisplay::Id() const {
    return _parts.statSettings != nullptr ? _parts.statSettings->Id() : StatId::None;
}

void StatDisplay::UpdateStat(const AircraftCardUpgrade& upgrade, int32_t currentLevel, bool isUnlocked) {
    const StatSettings* settings = _parts.statSettings;
    const StatId id = Id();
    cardview::SetText(_parts.title.Get(), settings != nullptr ? settings->Title() : "");
    cardview::SetIcon(_parts.icon.Get(), settings != nullptr ? settings->Icon() : nullptr);

    float amount = upgrade.GetBaseValueFor(id);
    // Level 0 leaves the base alone. With a base of 10 and gains of 2 and 3, level 2 gives 15.
    for (int32_t level = 1; level <= currentLevel; ++level) {
        amount += upgrade.GetValueFor(id, level);
    }
    // The gain of the next level alone, not the new total.
    const float next = upgrade.GetValueFor(id, currentLevel + 1);
    // The limit is inclusive: level 10 still shows a preview, level 11 does not.
    const bool preview = currentLevel <= LastPreviewedLevel;

    cardview::SetText(_parts.value.Get(), CustomExtensions::CurrencyPrettyString(amount, "F2"));
    if (engine::ui::Text* upgradeValue = _parts.upgradeValue.Get()) {
        upgradeValue->SetText("+" + CustomExtensions::CurrencyPrettyString(next, "F2"));
        cardview::Show(&upgradeValue->GetGameObject(), isUnlocked && next > 0.0f && preview);
    }
    const float maxValue = settings != nullptr ? settings->MaxValue() : 0.0f;
    // This bar takes the total after the upgrade, the other one the present rating: for 15 with a
    // gain of 5 and a maximum of 100, they compare 20 and 15 with 100. A locked aircraft leaves
    // this one at zero.
    cardview::SetValue(_parts.nextSlider.Get(),
                       isUnlocked && preview ? cardview::Ratio(amount + next, maxValue) : 0.0f);
    cardview::SetValue(_parts.slider.Get(), cardview::Ratio(amount, maxValue));
}

}  // namespace fendrel
