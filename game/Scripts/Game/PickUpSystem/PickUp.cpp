/*
 * Readies a pick-up for each use, turns it to the camera every frame and handles its collection by
 * the player. Initialize has to run again on reuse, because it lowers the collected flag that
 * makes the trigger ignore further contacts. The move tween is shared state too: a new glide
 * replaces the old one, and collection or destruction ends it.
 */
#include "game/Scripts/Game/PickUpSystem/PickUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Easing.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

namespace {
constexpr float kMoveDuration = 0.5f;
constexpr float kMoveFlashes = 1.0f;
}  // namespace

void PickUp::Initialize(IPickUpSpawner* pickUpSpawner, IInventory* inventory, IVfxSpawner* vfxSpawner,
                        ISfxPlayer* sfxPlayer, IPool* pool, IFollowingCamera* followingCamera,
                        engine::SignalBus* signalBus, IHapticsService* hapticsService) {
    OnCollected.Clear();
    _pickUpSpawner = pickUpSpawner;
    _inventory = inventory;
    _vfxSpawner = vfxSpawner;
    _sfxPlayer = sfxPlayer;
    _pool = pool;
    _followingCamera = followingCamera;
    _signalBus = signalBus;
    _hapticsService = hapticsService;
    _isCollected = false;
    GetTransform().SetLocalScale(engine::Vector3::One());
    // Runs last, so a subclass finds the services and the reset state in place.
    PostInitialize();
}

engine::Vector3 PickUp::Position() const {
    return GetTransform().Position();
}

void PickUp::Update() {
    engine::Camera* camera = _followingCamera != nullptr ? _followingCamera->MainCamera() : nullptr;
    // Without a camera the pick-up keeps its last facing.
    if (camera == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    // Normalised to zero when the camera stands on the pick-up.
    transform.SetForward((camera->GetTransform().Position() - transform.Position()).Normalized());
}

void PickUp::MoveToPosition(engine::Vector3 target) {
    _moveTween.Kill();
    // One flash: the library's default count rounds up to two, which would end the glide back where it
    // started.
    _moveTween =
        engine::DOMove(GetTransform(), target, kMoveDuration).SetEase(engine::Ease::OutFlash, kMoveFlashes);
}

void PickUp::OnTriggerEnter(engine::Collider& other) {
    if (_isCollected) {
        return;
    }
    // Looked up on the collider's own object; contact with anything else leaves the pick-up
    // waiting.
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (player == nullptr) {
        return;
    }
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::LightImpact);
    }
    // Stopped before the return to the pool, or the old glide could go on moving a reused
    // instance.
    _moveTween.Kill();
    if (_vfxSpawner != nullptr && _vfxReference.RuntimeKeyIsValid()) {
        // The effect is started and not waited for, so the collection finishes within this
        // callback.
        _vfxSpawner->Spawn(_vfxReference, GetTransform().Position()).Forget();
    }
    // The subclass acts before the listeners hear of it, and IsCollected still answers false
    // during both.
    Collected(*player);
    OnCollected.Invoke(*this);
    _isCollected = true;
    if (_pool != nullptr) {
        _pool->ReturnComponent(*this);
    } else {
        GetGameObject().SetActive(false);  // nowhere to go back to: at least out of play
    }
    OnCollected.Clear();
}

void PickUp::OnDestroy() {
    _moveTween.Kill();
    _scaleTween.Kill();
}

}  // namespace fendrel
