#pragma once
// The weapon mount points of an aircraft model. The weapons issue mounts guns on them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>
#include "engine/core/Transform.h"

namespace fendrel {

class WeaponViewContainer final : public engine::Component {
public:
    const std::vector<engine::Ref<engine::Transform>>& WeaponPoints() const { return _weaponPoints; }

    // Template data.
    void SetWeaponsHolder(engine::Transform* holder) { _weaponsHolder = holder; }
    void SetWeaponPoints(std::vector<engine::Ref<engine::Transform>> points) {
        _weaponPoints = std::move(points);
    }
    engine::Transform* WeaponsHolder() const { return _weaponsHolder.Get(); }

private:
    engine::Ref<engine::Transform> _weaponsHolder;
    std::vector<engine::Ref<engine::Transform>> _weaponPoints;
    bool _generateWeaponPoints = false;  // an editor aid; the game never reads it
    int _points = 10;
};

}  // namespace fendrel
