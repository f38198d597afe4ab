#pragma once
// The weapon mount points of an aircraft model. More weapons than points share points from the
// first on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace fendrel {

class WeaponViewContainer final : public engine::Component {
public:
    const std::vector<engine::Ref<engine::Transform>>& WeaponPoints() const { return _weaponPoints; }
    // The point at index mod the number of points; null when there are none (or it is gone).
    engine::Transform* GetWeaponPoint(int index) const {
        if (_weaponPoints.empty()) {
            return nullptr;
        }
        const int count = static_cast<int>(_weaponPoints.size());
        return _weaponPoints[static_cast<size_t>(((index % count) + count) % count)].Get();
    }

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
