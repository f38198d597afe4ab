/*
 * Answers a damage request by borrowing a number from the pool, placing it at the canvas point
 * over the target and starting it; after that the number moves and returns itself. Without a pool,
 * prefab or canvas the request is dropped.
 */
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

void UIDamageTextSpawner::Request(float damage, engine::Vector3 worldPosition) {
    // Asked for again on each request until a camera turns up, then kept.
    if (_camera == nullptr && _followingCamera != nullptr) {
        _camera = _followingCamera->MainCamera();
    }
    DamageText* prefab = _damageTextPrefab.Get();
    if (_pool == nullptr || prefab == nullptr || _canvasRectTransform == nullptr) {
        return;
    }
    const engine::Vector3 scale = GetTransform().LocalScale();
    const engine::Vector3 at =
        DamageText::CanvasPoint(_camera, *_canvasRectTransform, worldPosition, {scale.x, scale.y});
    DamageText* text = _pool->GetComponent(*prefab, at, engine::Quaternion::Identity(), &GetTransform());
    if (text == nullptr) {
        return;
    }
    // Activation comes before Play, so OnEnable has reset the age when the tweens start.
    text->GetGameObject().SetActive(true);
    text->Play(*_pool, damage, worldPosition, _canvasRectTransform, _camera);
}

}  // namespace fendrel
