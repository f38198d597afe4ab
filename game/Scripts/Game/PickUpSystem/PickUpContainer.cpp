/*
 * Runs a spawn point as a chain of timed steps: StartSpawn starts a routine, the routine waits and
 * calls Spawn, and Spawn subscribes Collected to the new pick-up. Collected may call StartSpawn
 * again, which closes the loop. Initialize has to come first, because Spawn needs the spawner it
 * stores.
 */
#include "game/Scripts/Game/PickUpSystem/PickUpContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/PickUpSystem/IPickUpSpawner.h"
#include "game/Scripts/Game/PickUpSystem/PickUp.h"

namespace fendrel {

void PickUpContainer::Initialize(IPickUpSpawner* pickUpSpawner, float delay) {
    _pickUpSpawner = pickUpSpawner;
    _delay = delay;
    StartSpawn(_initializeTime, delay);
}

void PickUpContainer::StartSpawn(float time, float delay) {
    // A request made while the object is inactive is dropped, not kept for later.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(SpawnRoutine(time, delay));
}

engine::Routine PickUpContainer::SpawnRoutine(float time, float delay) {
    // The waits run one after the other: the default 5 seconds and a delay of 2 give 7.
    co_await engine::WaitForSeconds{time};
    co_await engine::WaitForSeconds{delay};
    Spawn().Forget();
}

engine::Task<> PickUpContainer::Spawn() {
    const auto count = static_cast<int32_t>(_randomPickUpReferences.size());
    // An empty list has no template to choose, whatever the choice.
    if (count == 0) {
        engine::Log::Error("Error. PickUpContainer {} has no pick-up references to spawn", Name());
        co_return;
    }
    if (_random) {
        _index = engine::DefaultRandom().Range(0, count);
    } else if (_sequenced) {
        // The index moves on before it is used, so three references starting from index 0 give 1,
        // 2, 0.
        _index = _index + 1 >= count ? 0 : _index + 1;
    }
    if (_pickUpSpawner == nullptr) {
        engine::Log::Error("Error. PickUpContainer {} has no pick-up spawner", Name());
        co_return;
    }
    const engine::Ref<PickUpContainer> self(this);
    engine::Task<PickUp*> spawn = _pickUpSpawner->Spawn(_randomPickUpReferences[static_cast<size_t>(_index)],
                                                        GetTransform().Position());
    PickUp* pickUp = co_await spawn;
    // The spawn point may have gone while the template loaded: nobody is left to hear the pick-up.
    if (!self) {
        co_return;
    }
    _currentPickUp = pickUp;
    if (pickUp != nullptr) {
        _collected = pickUp->OnCollected.Subscribe([this](PickUp& collected) { Collected(collected); });
    }
}

void PickUpContainer::Collected(PickUp&) {
    _currentPickUp = nullptr;
    // Lets go of the collected pick-up's event, so a later collection of that instance no longer
    // reaches this container.
    _collected = engine::Subscription();
    if (_respawn) {
        StartSpawn(_respawnTime, 0.0f);
    }
}

}  // namespace fendrel
