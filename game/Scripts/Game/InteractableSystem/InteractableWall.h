#pragma once
// The brick wall in front of a stat gate: it loses bricks in proportion to its lost life, the
// nearest to the shot first, each in a burst.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace fendrel {

class IVfxSpawner;
class ProgressBarDisplay;

class InteractableWall final : public engine::Component {
public:
    void SetParts(std::vector<engine::GameObject*> bricks, ProgressBarDisplay* progressBarDisplay,
                  engine::AssetReference brickVfx) {
        _bricks = std::move(bricks);
        _standing.reserve(_bricks.size());
        _progressBarDisplay = progressBarDisplay;
        _brickVfx = std::move(brickVfx);
    }

    void Initialize(IVfxSpawner* vfxSpawner) { _vfxSpawner = vfxSpawner; }
    const engine::AssetReference& BrickVfx() const { return _brickVfx; }
    bool IsActive() const;
    // `life`: the remaining share of the wall's life.
    void SetState(float life, engine::Vector3 hitPoint);
    void Disable();

private:
    std::vector<engine::GameObject*> _bricks;
    std::vector<engine::GameObject*> _standing;  // kept to sort without allocating per hit
    ProgressBarDisplay* _progressBarDisplay = nullptr;
    engine::AssetReference _brickVfx;
    IVfxSpawner* _vfxSpawner = nullptr;
};

}  // namespace fendrel
