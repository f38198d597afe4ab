#pragma once
#include <string>

namespace fendrel {

class WeaponSettings;

// The weapon levels' settings.
class IWeaponInitializer {
public:
    virtual ~IWeaponInitializer() = default;
    // The entry at min(index, count - 1): levels past the last entry reuse it. Null for a negative
    // index (a level below 1) or an empty container.
    virtual const WeaponSettings* GetWeaponSettings(int index) const = 0;
    // The first entry with the id; null when none.
    virtual const WeaponSettings* GetWeaponSettings(const std::string& id) const = 0;
};

}  // namespace fendrel
