#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace fendrel {

// Anything that can be looted: coins, gems, cards (inventory items) and loot boxes. Callers that
// match items (the run's tally, inventory slots) compare their Id text: two assets with one Id
// count as one item there.
class LootItem : public engine::SettingsAsset {
public:
    virtual const std::string& Id() const = 0;
    // Null while the item has no picture.
    virtual const engine::ui::Sprite* Icon() const = 0;
};

}  // namespace fendrel
