#pragma once
// A block of the finish wall: flying into it loses the level; shooting it down pays coins and opens
// a gap to the finish gate. Its look goes from the weakest rank to the strongest along the wall.
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <vector>

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace fendrel {

class FinishBlock final : public Interactable {
public:
    void SetParts(engine::Transform* root, std::vector<engine::GameObject*> rankViews,
                  engine::TextMesh* label) {
        _root = root;
        _rankViews = std::move(rankViews);
        _label = label;
    }

    void TakeDamage(const DamageEvent& damageEvent) override;
    void Interact(IInteractor& interactor) override;
    void UpdateView();
    void SpawnCoins();
    void UpdateValue(float value, float percent) { SetWallPlace(percent, value); }
    // The wall's set-up: the block's place on the wall's curve and its full health.
    void SetWallPlace(float progress, float health);

    float Health() const { return _health; }
    float CurrentHealth() const { return _currentHealth; }
    float Progress() const { return _progress; }
    // The rank view shown for a place on the curve, of `count` views.
    static size_t RankIndex(float progress, size_t count);

protected:
    void OnInitialized() override;
    void OnDestroyed() override;

private:
    engine::Transform* _root = nullptr;
    std::vector<engine::GameObject*> _rankViews;
    engine::TextMesh* _label = nullptr;
    float _health = 0.0f;
    float _currentHealth = 0.0f;
    float _progress = 0.0f;
    float _coinsAmount = 5.0f;
    engine::Tween _punchTween;
};

}  // namespace fendrel
