#pragma once
// The upgrade button of a collection tile or details view: the card and coin prices of the next
// level, active only when both are covered, or the maxed label past the last level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace fendrel {

class CardUpgrade;
class InventorySlot;

class CardUpgradeButton : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::GameObject> inactiveState{};
        engine::Ref<engine::GameObject> activeState{};
        engine::Ref<engine::ui::Text> cardsLabel{};
        engine::Ref<engine::ui::Image> cardsIcon{};
        engine::Ref<engine::ui::Text> coinsLabel{};
        engine::Ref<engine::ui::Image> coinsIcon{};
        engine::Ref<engine::ui::Text> maxedLabel{};
        // Optional: the prices' colour on the active look, where their own colours may not read;
        // on the inactive look they keep the colours they were made with.
        std::optional<engine::Color> activeTextColor{};
    };
    // Scene data.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    engine::ui::Button* Button() const { return _parts.button.Get(); }
    engine::Event<> OnUpgrade;

    void UpdateButton(const CardUpgrade& upgrade, const InventorySlot* cardSlot,
                      const InventorySlot* coinSlot, int32_t nextLevel);

protected:
    CardUpgradeButton() = default;

private:
    void OnDestroy() override { _click.Unsubscribe(); }

    void TintPrices(bool active);

    Parts _parts;
    engine::Subscription _click;
    // The prices' own colours, read before the first tint.
    std::optional<std::pair<engine::Color, engine::Color>> _priceColors;
};

// The whole-number prices of `level` that are compared with the inventory: truncated, saturated.
int64_t CardPriceOf(const CardUpgrade& upgrade, int32_t level);
int64_t CoinPriceOf(const CardUpgrade& upgrade, int32_t level);

// Takes the cards and coins of the level after `level` when both are covered and the level is
// below the maximum; false (nothing taken) otherwise.
bool TryPayUpgrade(const CardUpgrade& upgrade, int32_t level, InventorySlot* cardSlot,
                   InventorySlot* coinSlot);

}  // namespace fendrel
