#pragma once
// A gate carrying weapons on spinning stands; flying through it hands them to the aircraft.
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <vector>

namespace fendrel {

class Weapon;
class WeaponPlatform;

class WeaponGate final : public Interactable {
public:
    void Interact(IInteractor& interactor) override;

    void SetPlatforms(std::vector<WeaponPlatform*> platforms) { _platforms = std::move(platforms); }
    // The stands repeat when there are more weapons than stands; null without stands.
    WeaponPlatform* GetWeaponPoint(int index) const;
    const std::vector<Weapon*>& Weapons() const { return _weapons; }

protected:
    void OnInitialized() override;

private:
    std::vector<WeaponPlatform*> _platforms;
    std::vector<Weapon*> _weapons;
    engine::Vector3 _offset{0, 3, 0};
};

}  // namespace fendrel
