/*
 * Runs one block of the finish wall, from set-up through hits to its fall. SetWallPlace gives it a
 * place and full health, and has to come after OnInitialized, which puts the progress back to 0.
 * TakeDamage lowers the health, redraws through UpdateView and, at zero, drops the coins and
 * disables the block.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/CoinDrops.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Utilities/CustomExtensions.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

namespace {
constexpr int32_t kCoinCost = 4;
constexpr float kPunchAmount = 0.1f;
}  // namespace

size_t FinishBlock::RankIndex(float progress, size_t count) {
    if (count == 0) {
        return 0;
    }
    const float p = engine::Mathf::Clamp01(progress);
    const auto index = static_cast<int64_t>(std::floor(p * static_cast<float>(count - 1)));
    return static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(count) - 1));
}

void FinishBlock::OnInitialized() {
    _progress = 0.0f;
    UpdateView();
}

void FinishBlock::SetWallPlace(float progress, float health) {
    _progress = progress;
    _health = _currentHealth = health;
    UpdateView();
}

void FinishBlock::UpdateView() {
    if (!_rankViews.empty()) {
        const size_t index = RankIndex(_progress, _rankViews.size());
        for (engine::GameObject* view : _rankViews) {
            view->SetActive(false);
        }
        _rankViews[index]->SetActive(true);
    }
    if (_label != nullptr) {
        // Rounded up so that a block with 0.2 health left reads 1 and not 0 while it still stands.
        _label->SetText(CustomExtensions::CurrencyPrettyString(std::ceil(_currentHealth)));
    }
}

void FinishBlock::TakeDamage(const DamageEvent& damageEvent) {
    HapticTap();
    // Held at zero so that a hit bigger than the health left cannot put a negative number on the
    // label.
    _currentHealth = std::max(_currentHealth - damageEvent.Value, 0.0f);
    ShowDamage(damageEvent);
    UpdateView();
    if (_root != nullptr) {
        PunchScale(_punchTween, *_root, kPunchAmount);
    }
    if (_currentHealth <= 0.0f) {
        SpawnCoins();
        Disable(false);
    }
}

void FinishBlock::SpawnCoins() {
    // The count is a float field: a fractional count rounds up.
    int32_t count = 0;
    while (static_cast<float>(count) < _coinsAmount) {
        ++count;
    }
    DropCoins(EnvironmentSpawner, GetTransform().Position(), count, kCoinCost);
}

void FinishBlock::Interact(IInteractor& interactor) {
    interactor.KIll();
}

void FinishBlock::OnDestroyed() {
    _punchTween.Kill();
}

}  // namespace fendrel
