/*
 * Scales its health to the Power stat and pays out for the pieces the view drops as that health
 * falls. A hit lowers the health, and UpdateView passes the remaining share to the chest view,
 * which fills a list of positions; capacity pieces are spawned at those. The hit that empties the
 * chest pays before the chest is deactivated at once.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"

#include "engine/core/Transform.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"
#include "game/Scripts/Game/InteractableSystem/ChestView.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

#include <algorithm>

namespace fendrel {

namespace {
constexpr float kHealthPerPower = 50.0f;
constexpr float kPunchAmount = 0.1f;
}  // namespace

void CapacityChest::OnInitialized() {
    const float power = StatInitializer != nullptr ? StatInitializer->GetStatValue(StatId::Power) : 0.0f;
    // Health is read once at setup: a power of 4 gives 200. Without a stat initializer it is 0 and
    // the first hit empties the chest.
    _health = _currentHealth = power * kHealthPerPower;
    if (_chestView != nullptr) {
        _removed.reserve(_chestView->PieceCount());
    }
}

void CapacityChest::TakeDamage(const DamageEvent& damageEvent) {
    _currentHealth -= damageEvent.Value;
    HapticTap();
    // Held at zero so the ratio passed to the view never goes negative.
    _currentHealth = std::max(_currentHealth, 0.0f);
    ShowDamage(damageEvent);
    PunchScale(_punchTween, GetTransform(), kPunchAmount);
    UpdateView();
    if (_currentHealth <= 0.0f) {
        Disable(false);
    }
}

void CapacityChest::UpdateView() {
    if (_chestView == nullptr) {
        return;
    }
    // A chest of no health (no power at all) counts as emptied rather than dividing by zero.
    const float ratio = _health > 0.0f ? _currentHealth / _health : 0.0f;
    std::vector<engine::Vector3>& removed = _removed;
    removed.clear();
    const int32_t grade = _chestView->UpdateView(ratio, removed);
    if (removed.empty() || _chestPieces.empty() || EnvironmentSpawner == nullptr) {
        return;
    }
    // Grades count from 1 and the index is clamped: with 3 templates, grade 1 takes index 0 and
    // grade 5 takes index 2.
    const engine::AssetReference& piece = _chestPieces[static_cast<size_t>(
        std::clamp<int32_t>(grade - 1, 0, static_cast<int32_t>(_chestPieces.size()) - 1))];
    const float value = 2.0f * EnvironmentSpawner->GetCapacityMultiplier() * _multiplier;
    for (const engine::Vector3& position : removed) {
        for (int i = 0; i < kPiecesPerLostPiece; ++i) {
            EnvironmentSpawner
                ->SpawnChestPiece(piece, position, engine::Quaternion::Identity(),
                                  [value](ChestPiece& chestPiece) { chestPiece.Action(value); })
                .Forget();
        }
    }
}

size_t CapacityChest::MostCapacityLevels() const {
    return _chestView != nullptr ? _chestView->PieceCount() * kPiecesPerLostPiece : 0;
}

void CapacityChest::Interact(IInteractor&) {
    HapticTap();
    // The punch and the shrink both drive the scale, so the punch stops first.
    _punchTween.Kill();
    Disable(true);
}

void CapacityChest::OnDestroyed() {
    _punchTween.Kill();
}

}  // namespace fendrel
