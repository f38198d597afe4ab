/*
 * Serves each rarity's chance and colours, and checks the table when it is validated. The check
 * walks the full scale rather than the stored entries, so a missing rarity is reported by name.
 */
#include "game/Scripts/Game/LootSystem/RaritySettings.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace fendrel {

const RarityInfo& RaritySettings::GetRarityInfo(Rarity rarity) const {
    if (const RarityInfo* info = _rarities.Find(rarity)) {
        return *info;
    }
    engine::Log::Error("Error. RaritySettings has no entry for rarity {}", RarityName(rarity));
    // Static, so the returned reference stays valid after the call; its two colours suit callers
    // that read Gradient[0] and Gradient[1].
    static const RarityInfo missing{
        0.0f, engine::Color::White(), {engine::Color::White(), engine::Color::White()}};
    return missing;
}

void RaritySettings::Validate(engine::ValidationContext& context) const {
    for (Rarity rarity : AllRarities) {
        const RarityInfo* info = _rarities.Find(rarity);
        const std::string name = RarityName(rarity);
        if (!context.Require(info != nullptr, "_rarities", "holds " + name)) {
            // The checks below dereference the entry.
            continue;
        }
        context.Require(std::isfinite(info->Chance) && info->Chance >= 0.0f && info->Chance <= 100.0f,
                        "_rarities", name + ": Chance is a percent in [0, 100]");
        context.Require(info->Gradient.size() >= 2, "_rarities",
                        name + ": Gradient has at least two colours");
    }
}

}  // namespace fendrel
