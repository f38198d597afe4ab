/*
 * Passes a component's requests on to its game object, to Lifecycle and to the current engine,
 * keeping only the enabled flag and a cancellation source made on first request. Routines go to
 * the engine's scheduler under the component they belong to. Destroy frees nothing itself: it
 * queues live objects with the engine, so the caller's pointer stays usable until the queue is
 * flushed.
 */
#include "engine/core/Component.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() {
    delete _destroyToken;
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // On an inactive object only the flag changes, and no callback runs for it here.
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        Lifecycle::ComponentActivated(*this);
    } else {
        Lifecycle::ComponentDeactivated(*this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive",
                   _gameObject ? _gameObject->Name() : std::string("?"));
        return {};
    }
    return Engine::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Current().GetScheduler().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    Engine::Current().GetScheduler().StopAll(*this);
}

CancellationToken Component::DestroyCancellationToken() {
    if (_destroyToken == nullptr) {
        _destroyToken = new CancellationTokenSource();
        // A token first asked for after destruction comes back already cancelled, so work tied to
        // it cannot outlive the component.
        if (!IsAlive()) {
            _destroyToken->Cancel();
        }
    }
    return _destroyToken->Token();
}

void Destroy(Object* object) {
    if (object != nullptr && object->IsAlive()) {
        Engine::Current().QueueDestroy(*object);
    }
}

void Destroy(Object& object) {
    Destroy(&object);
}

void Destroy(Object* object, float delaySeconds) {
    if (object != nullptr && object->IsAlive()) {
        Engine::Current().QueueDestroy(*object, delaySeconds);
    }
}

}  // namespace engine
