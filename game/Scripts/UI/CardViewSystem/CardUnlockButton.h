#pragma once
// The gem unlock button of a collection details view, and the unlock-card progress beside it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace fendrel {

class CardUnlock;
class InventorySlot;

class CardUnlockButton : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::GameObject> inactiveState{};
        engine::Ref<engine::GameObject> activeState{};
        engine::Ref<engine::ui::Text> gemLabel{};
        engine::Ref<engine::ui::Image> gemIcon{};
    };
    // Scene data.
    void SetParts(Parts parts);

    engine::Event<> OnUnlock;

    // Active while the gem slot holds at least the price.
    void UpdateButton(const CardUnlock& cardUnlock, const InventorySlot* gemSlot);

protected:
    CardUnlockButton() = default;

private:
    void OnDestroy() override { _click.Unsubscribe(); }

    Parts _parts;
    engine::Subscription _click;
};

// A collection tile's unlocking row: price, currency and card icons, "cards/required" and the bar.
void DrawUnlockingRow(const CardUnlock& cardUnlock, int32_t unlockCards, engine::ui::Text* label,
                      engine::ui::Text* priceLabel, engine::ui::Image* resourceIcon,
                      engine::ui::Image* cardIcon, engine::ui::Slider* slider);
// A collection tile's locked row: currency icon, price and "Available soon".
void DrawLockedRow(const CardUnlock& cardUnlock, engine::ui::Text* lockLabel, engine::ui::Text* priceLabel,
                   engine::ui::Image* resourceIcon);
// The inventory counters of a details view: gems while locked, coins and cards once unlocked.
void ShowInventoryCounters(engine::GameObject* gems, engine::GameObject* coins, engine::GameObject* cards,
                           bool unlocked);

// Takes the unlock's price from the gem slot when it holds at least that; false otherwise.
bool TryPayUnlock(const CardUnlock& cardUnlock, InventorySlot* gemSlot);

class CardUnlockProgress : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Slider> slider{};
        engine::Ref<engine::ui::Text> label{};
        engine::Ref<engine::ui::Image> icon{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // "cards/required" and the slider, for the collected unlock cards of a saved record.
    void UpdateProgress(const CardUnlock& cardUnlock, int32_t unlockCards);

protected:
    CardUnlockProgress() = default;

private:
    Parts _parts;
};

}  // namespace fendrel
