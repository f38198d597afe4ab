#pragma once
// Pops the damage numbers of level objects on a canvas of their own, from the pool.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace fendrel {

class IFollowingCamera;
class IPool;

class UIDamageTextSpawner final : public engine::Component, public IDamageTextSpawner {
public:
    void Construct(IPool& pool, IFollowingCamera& followingCamera) {
        _pool = &pool;
        _followingCamera = &followingCamera;
        // The numbers are lent under the spawner: room for as many as the pool makes ahead, before
        // the canvas first lays its children out.
        GetTransform().ReserveChildren(kNumbersAhead);
    }
    void SetParts(DamageText* damageTextPrefab, engine::ui::RectTransform* canvasRectTransform) {
        _damageTextPrefab = damageTextPrefab;
        _canvasRectTransform = canvasRectTransform;
    }

    void Request(float damage, engine::Vector3 worldPosition) override;

private:
    static constexpr size_t kNumbersAhead = 200;

    engine::Ref<DamageText> _damageTextPrefab;
    engine::ui::RectTransform* _canvasRectTransform = nullptr;
    IPool* _pool = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    engine::Camera* _camera = nullptr;
};

}  // namespace fendrel
