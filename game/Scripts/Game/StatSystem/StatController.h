#pragma once
// A unit's own stats (damage, fire rate, range, income), for units that carry their stats with
// them. All four are static, so Initialize leaves them at their defaults.
#include "engine/core/Component.h"
#include "game/Scripts/Game/StatSystem/Stat.h"

#include <map>
#include <memory>

namespace fendrel {

class AircraftCardUpgrade;
class ISaveLoadService;

class StatController final : public engine::Component {
public:
    StatController();

    void Construct(ISaveLoadService& saveLoadService);

    Stat& Damage() { return *_damage; }
    Stat& FireRate() { return *_fireRate; }
    Stat& Range() { return *_range; }
    Stat& Income() { return *_income; }

    // Every non-static stat becomes the card's base value plus its values for levels 1..level.
    void Initialize(int32_t level, const AircraftCardUpgrade& upgrade);
    void AddStatModifier(StatId id, std::shared_ptr<StatModifier> modifier);
    void RemoveStatModifier(StatId id, const std::shared_ptr<StatModifier>& modifier);
    void ResetStatModifiers(StatId id);

private:
    Stat* Find(StatId id);

    std::unique_ptr<Stat> _damage;
    std::unique_ptr<Stat> _fireRate;
    std::unique_ptr<Stat> _range;
    std::unique_ptr<Stat> _income;
    std::map<StatId, Stat*> _statDictionary;
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
