#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstdint>
#include <string>

namespace fendrel {

class GameUpgradeSettings;
struct UpgradeData;

// Coin-bought upgrades of the player's stats that hold for the current mission.
class IGameUpgradeInitializer {
public:
    virtual ~IGameUpgradeInitializer() = default;

    // After a purchase, with the upgrade's id.
    virtual engine::Event<const std::string&>& OnUpgrade() = 0;
    // Whenever the coin amount changes.
    virtual engine::Event<>& OnUpdate() = 0;

    // The first match by id; null when none.
    virtual const GameUpgradeSettings* GetSettings(const std::string& id) const = 0;
    // The first upgrade that raises the stat.
    virtual bool TryGetSettingsByStat(StatId statId, const GameUpgradeSettings*& settings) const = 0;
    // The upgrade's saved record; null when none.
    virtual UpgradeData* GetUpgradeData(const std::string& id) const = 0;
    // The coins cover the price of `level` (the level to be bought) in the current mission.
    virtual bool UpgradeAvailable(const std::string& id, int32_t level) const = 0;
    // Takes the price of `level` and advances the upgrade; callers test UpgradeAvailable first.
    virtual void Upgrade(const std::string& id, int32_t level) = 0;
    // Every upgrade back to level 1, without an event.
    virtual void ResetUpgrades() = 0;
};

}  // namespace fendrel
