#pragma once
// A gate showing a stat bonus that grows while it is shot, sometimes behind a brick wall that must
// come down first; flying through it adds the bonus to the stat.
#include "engine/assets/AssetReference.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace fendrel {

class InteractableWall;
struct StatModifier;

class StatGate final : public Interactable {
public:
    struct Parts {
        engine::Transform* view = nullptr;
        engine::TextMesh* label = nullptr;
        engine::TextMesh* title = nullptr;
        InteractableWall* wall = nullptr;
        engine::GameObject* positive = nullptr;
        engine::GameObject* negative = nullptr;
        engine::AssetReference pickUpVfx;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }
    void SetStat(StatId statId, int32_t initialValue, float multiplier = 1.0f) {
        _statId = statId;
        _initialValue = initialValue;
        _multiplier = multiplier;
    }

    void TakeDamage(const DamageEvent& damageEvent) override;
    void CollectEffectReferences(std::vector<engine::AssetReference>& references) const override;
    void Interact(IInteractor& interactor) override;
    void UpdateView();

    float CurrentStatValue() const { return _currentStatValue; }
    float CurrentWallLife() const { return _currentWallLife; }
    // "+12" while positive, "-30" while negative, "0" at zero.
    static std::string LabelText(float value);

protected:
    void OnInitialized() override;
    void OnDestroyed() override;

private:
    bool WallStands() const;

    Parts _parts;
    StatId _statId = StatId::Damage;
    int32_t _initialValue = 0;
    float _multiplier = 1.0f;
    float _initialStatValue = 0.0f;
    float _currentStatValue = 0.0f;
    float _initialWallLife = 1.0f;
    float _currentWallLife = 1.0f;
    float _punchAmount = 0.1f;
    engine::Tween _punchTween;
    std::shared_ptr<StatModifier> _bonus;  // made ahead, handed to the stat on the pass
};

}  // namespace fendrel
