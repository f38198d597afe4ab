#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"

#include "engine/core/Log.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"

namespace fendrel {

WeaponPlatform* WeaponGate::GetWeaponPoint(int index) const {
    if (_platforms.empty()) {
        return nullptr;
    }
    return _platforms[static_cast<size_t>(index) % _platforms.size()];
}

void WeaponGate::OnInitialized() {
    _weapons.clear();
    if (_platforms.empty()) {
        engine::Log::Error("WeaponGate '{}': no weapon platforms; the gate holds no weapons", Name());
    }
}

void WeaponGate::Interact(IInteractor& interactor) {
    HapticTap();
    IWeaponController& weapons = interactor.WeaponController();
    const size_t had = weapons.CurrentWeapons().size();
    const size_t added = _weapons.size();
    weapons.InstallWeapons(_weapons, true);
    _weapons.clear();
    if (StatInitializer != nullptr) {
        StatInitializer->SetStatValue(StatId::Count, static_cast<float>(had + added), 0.0f);
    }
    Disable(true);
}

}  // namespace fendrel
