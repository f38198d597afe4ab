#pragma once
// A gate carrying weapons on spinning stands; flying through it hands them to the aircraft.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <vector>

namespace fendrel {

class Weapon;
class WeaponPlatform;

class WeaponGate final : public Interactable {
public:
    void Interact(IInteractor& interactor) override;

    // Flies `weapon` onto the stand after the last one held; it lands there after `animationDelay`
    // and its flight.
    void AddWeapon(Weapon& weapon, float animationDelay);
    // Another level object may add up to `count` weapons in play: the list makes room now.
    void ExpectWeapons(size_t count);

    void SetPlatforms(std::vector<WeaponPlatform*> platforms) { _platforms = std::move(platforms); }
    // The stands repeat when there are more weapons than stands; null without stands.
    WeaponPlatform* GetWeaponPoint(int index) const;
    const std::vector<Weapon*>& Weapons() const { return _weapons; }

protected:
    void OnInitialized() override;
    void OnDestroyed() override;

private:
    // One weapon after the other, each on its stand as its load ends. Stopped by a pass or by
    // destruction; a weapon that arrives after that goes back to the pool, since no one holds it.
    engine::Task<> Fill(engine::CancellationToken token);
    void StopFilling();

    engine::CancellationTokenSource _fillCts;
    std::vector<WeaponPlatform*> _platforms;
    std::vector<Weapon*> _weapons;
    size_t _expectedWeapons = 0;  // added by others in play, beyond the gate's own
    engine::Vector3 _offset{0, 3, 0};
};

}  // namespace fendrel
