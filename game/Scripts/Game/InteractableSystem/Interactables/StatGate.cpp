/*
 * Holds a stat bonus that shots raise and a pass pays out. While a wall stands, TakeDamage spends
 * hits on the wall's life and Interact only pushes the interactor back. Once it is down, or if
 * there is none, hits move the bonus and UpdateView redraws it. Interact then writes the value
 * reached into a modifier, hands that to the stat and disables the gate.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/InteractableSystem/InteractableWall.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/StatSystem/StatModifier.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <cmath>
#include <memory>

namespace fendrel {

// Rounds down and not toward zero: 12.7 is formatted as 12, while -2.5 is formatted as -3.
std::string StatGate::LabelText(float value) {
    const auto whole = static_cast<int32_t>(std::floor(value));
    return (value > 0 ? "+" : "") + CustomExtensions::CurrencyPrettyString(whole);
}

void StatGate::OnInitialized() {
    _bonus = std::make_shared<StatModifier>();
    if (StatInitializer != nullptr) {
        StatInitializer->ReserveStatModifiers(_statId, 1);
    }
    _initialStatValue = _currentStatValue = static_cast<float>(_initialValue);
    const float power = StatInitializer != nullptr ? StatInitializer->GetStatValue(StatId::Power) : 0.0f;
    // The wall's life follows the power stat at set-up: a power of 10 gives 40. Without a stat
    // initializer it is 0, and the first hit brings the wall down.
    _initialWallLife = _currentWallLife = power * 4.0f;
    if (_parts.wall != nullptr) {
        _parts.wall->Initialize(VfxSpawner);
        _parts.wall->SetState(1.0f, engine::Vector3::Zero());
    }
    UpdateView();
}

// The two looks test strictly above and below zero, so at exactly zero neither is shown.
void StatGate::UpdateView() {
    if (_parts.positive != nullptr) {
        _parts.positive->SetActive(_currentStatValue > 0);
    }
    if (_parts.negative != nullptr) {
        _parts.negative->SetActive(_currentStatValue < 0);
    }
    if (_parts.title != nullptr) {
        _parts.title->SetText(StatIdName(_statId));
    }
    if (_parts.label != nullptr) {
        _parts.label->SetText(LabelText(_currentStatValue));
    }
}

bool StatGate::WallStands() const {
    return _parts.wall != nullptr && _parts.wall->IsActive();
}

void StatGate::CollectEffectReferences(std::vector<engine::AssetReference>& references) const {
    AddEffectReference(references, _parts.pickUpVfx);
    if (_parts.wall != nullptr) {
        AddEffectReference(references, _parts.wall->BrickVfx());
    }
}

void StatGate::TakeDamage(const DamageEvent& damageEvent) {
    HapticTap();
    ShowDamage(damageEvent);
    if (WallStands()) {
        _currentWallLife -= damageEvent.Value;
        // A wall of no life (no power at all) counts as fully down rather than dividing by zero.
        const float share = _initialWallLife > 0 ? _currentWallLife / _initialWallLife : 0.0f;
        _parts.wall->SetState(share, damageEvent.Position);
        // A wall that still has life takes the whole hit. The hit that ends it goes on below and
        // adds its full damage to the bonus as well.
        if (_currentWallLife > 0) {
            return;
        }
        _parts.wall->Disable();
    }
    if (_parts.view != nullptr) {
        PunchScale(_punchTween, *_parts.view, _punchAmount);
    }
    const float statMultiplier =
        EnvironmentSpawner != nullptr ? EnvironmentSpawner->GetStatMultiplier() : 1.0f;
    // A negative bonus climbs through zero in the same way: -30 hit for 10 at a stat multiplier of
    // 0.5 and a gate multiplier of 1 becomes -25.
    _currentStatValue += damageEvent.Value * statMultiplier * _multiplier;
    UpdateView();
}

void StatGate::Interact(IInteractor& interactor) {
    HapticTap();
    if (WallStands()) {
        // Returning here leaves the gate enabled and its bonus unspent, so it can still be shot
        // open and passed.
        interactor.PushBack();
        return;
    }
    if (VfxSpawner != nullptr && _parts.pickUpVfx.RuntimeKeyIsValid()) {
        VfxSpawner->SpawnOnTarget(_parts.pickUpVfx, interactor.Transform(), engine::Vector3::Zero()).Forget();
    }
    if (StatInitializer != nullptr) {
        // The bonus made when the gate was set up; a gate passed again hands over a new one, so an
        // earlier bonus keeps its value.
        std::shared_ptr<StatModifier> modifier = std::move(_bonus);
        if (modifier == nullptr) {
            modifier = std::make_shared<StatModifier>();
        }
        modifier->ModifierType = StatModifierType::Add;
        // The value is written only now, so that every hit taken before the pass counts.
        modifier->Value = _currentStatValue;
        StatInitializer->AddStatModifier(_statId, std::move(modifier));
    }
    Disable(true);
}

void StatGate::OnDestroyed() {
    // The punch works on the view's transform and must not outlive the gate.
    _punchTween.Kill();
}

}  // namespace fendrel
