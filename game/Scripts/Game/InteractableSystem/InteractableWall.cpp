/*
 * Turns the remaining life into a number of fallen bricks and drops the difference since the last
 * hit, nearest to the hit point first. What has fallen is read from the bricks' active state
 * rather than counted, so deactivating a brick is what records its loss. Running out of bricks
 * doesn't deactivate the wall; Disable does.
 */
#include "game/Scripts/Game/InteractableSystem/InteractableWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

bool InteractableWall::IsActive() const {
    return GetGameObject().ActiveInHierarchy();
}

void InteractableWall::SetState(float life, engine::Vector3 hitPoint) {
    if (_progressBarDisplay != nullptr) {
        _progressBarDisplay->UpdateProgress(life);
    }
    if (_bricks.empty()) {
        return;
    }
    const int count = static_cast<int>(_bricks.size());
    // Rounded up, so the slightest loss costs a brick: with 10 bricks, a life of 0.75 gives 2.5
    // and thus 3 fallen.
    const int target =
        static_cast<int>(std::ceil((1.0f - std::clamp(life, 0.0f, 1.0f)) * static_cast<float>(count)));
    _standing.clear();
    for (engine::GameObject* brick : _bricks) {
        if (brick != nullptr && brick->ActiveInHierarchy()) {
            _standing.push_back(brick);
        }
    }
    // With 8 of those 10 standing, 2 have gone and 1 more falls. A null entry counts as gone; a
    // life that rises brings no brick back.
    const int k = target - (count - static_cast<int>(_standing.size()));
    if (k <= 0) {
        return;
    }
    // An insertion sort: stable, and a stable library sort may take a buffer from the heap.
    for (size_t i = 1; i < _standing.size(); ++i) {
        engine::GameObject* brick = _standing[i];
        const float d = engine::Vector3::Distance(brick->GetTransform().Position(), hitPoint);
        size_t j = i;
        while (j > 0 &&
               engine::Vector3::Distance(_standing[j - 1]->GetTransform().Position(), hitPoint) > d) {
            _standing[j] = _standing[j - 1];
            --j;
        }
        _standing[j] = brick;
    }
    for (int i = 0; i < k && i < static_cast<int>(_standing.size()); ++i) {
        engine::GameObject* brick = _standing[static_cast<size_t>(i)];
        if (_vfxSpawner != nullptr && _brickVfx.RuntimeKeyIsValid()) {
            _vfxSpawner->Spawn(_brickVfx, brick->GetTransform().Position(), {0, 0, -1}, 1.0f).Forget();
        }
        brick->SetActive(false);
    }
}

void InteractableWall::Disable() {
    GetGameObject().SetActive(false);
}

}  // namespace fendrel
