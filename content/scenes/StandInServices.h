#pragma once
// Services the scenes need whose real implementations the game does not have yet: the weapon
// spawner (no weapons: it makes nothing). It answers as an empty scene would, so that the game flow
// runs end to end. A scene binds the real service in its place once it exists.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"

namespace content {

class StandInWeaponSpawner final : public engine::Component, public fendrel::IWeaponSpawner {
public:
    engine::Task<fendrel::Weapon*> CreateWeapon(int) override { co_return nullptr; }
    const fendrel::WeaponSettings* GetWeaponSettings(int) const override { return nullptr; }
    engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int, engine::CancellationToken) override {
        co_return nullptr;
    }
    void ParentChild(engine::Transform&) override {}
};

}  // namespace content
