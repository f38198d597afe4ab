#pragma once
// Swings a level object back and forth between two offsets from where it was placed.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace fendrel {

class InteractableMove final : public engine::Component {
public:
    // The default path runs from 6 units left of the start to 6 units right of it.
    void SetPath(bool movable, float moveSpeed, std::vector<engine::Vector3> path) {
        _movable = movable;
        _moveSpeed = moveSpeed;
        _path = std::move(path);
    }
    bool Movable() const { return _movable; }
    float MoveSpeed() const { return _moveSpeed; }
    const std::vector<engine::Vector3>& Path() const { return _path; }

    void Step(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    bool _movable = false;
    float _moveSpeed = 2.0f;
    std::vector<engine::Vector3> _path{{-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}};
    engine::Vector3 _origin;
    size_t _targetIndex = 1;
};

}  // namespace fendrel
