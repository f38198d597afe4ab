#pragma once
// A spawn point: once initialised it makes its pick-up after a wait, choosing the template at
// random, in sequence or always the first, and with `_respawn` makes the next one some time after
// the last was collected. Nothing in the game places or starts one.
#include "engine/assets/AssetReference.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class IPickUpSpawner;
class PickUp;

class PickUpContainer final : public engine::Component {
public:
    // Waits `_initializeTime`, then `delay` seconds of game time, then spawns.
    void Initialize(IPickUpSpawner* pickUpSpawner, float delay);
    // Spawns after `time`, then `delay` seconds of game time; nothing while the object is inactive.
    void StartSpawn(float time, float delay);
    // The handler of the current pick-up's collection.
    void Collected(PickUp& pickUp);

    PickUp* CurrentPickUp() const { return _currentPickUp.Get(); }
    int32_t Index() const { return _index; }

    // Scene data.
    void SetRandomPickUpReferences(std::vector<engine::AssetReference> references) {
        _randomPickUpReferences = std::move(references);
    }
    void SetRespawn(bool respawn, float respawnTime) {
        _respawn = respawn;
        _respawnTime = respawnTime;
    }
    void SetChoice(bool random, bool sequenced) {
        _random = random;
        _sequenced = sequenced;
    }
    void SetInitializeTime(float initializeTime) { _initializeTime = initializeTime; }

private:
    engine::Routine SpawnRoutine(float time, float delay);
    engine::Task<> Spawn();

    bool _respawn = false;
    bool _random = false;
    bool _sequenced = false;
    std::vector<engine::AssetReference> _randomPickUpReferences;
    float _respawnTime = 0.0f;
    float _initializeTime = 5.0f;
    float _delay = 0.0f;
    int32_t _index = 0;
    engine::Ref<PickUp> _currentPickUp;
    IPickUpSpawner* _pickUpSpawner = nullptr;
    engine::Subscription _collected;
};

}  // namespace fendrel
