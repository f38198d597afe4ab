#pragma once
// Anything in a level that the aircraft can touch or a projectile can hit. The level-objects issue
// brings the objects that implement it.

namespace fendrel {

class IInteractor;
struct DamageEvent;

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void TakeDamage(const DamageEvent& damageEvent) = 0;
    virtual void Interact(IInteractor& interactor) = 0;
};

}  // namespace fendrel
