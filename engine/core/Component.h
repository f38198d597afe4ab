#pragma once
// Component: behaviour attached to a GameObject, with the engine's lifecycle callbacks.
//
// Order for a component whose object becomes active for the first time: Awake -> OnEnable; Start
// runs once before its first FixedUpdate/Update, in the order components became active.
// Deactivating the object runs OnDisable and stops the component's routines; disabling only the
// component runs OnDisable and leaves its routines running. A component that does not override
// FixedUpdate, Update or LateUpdate drops out of that phase after its first call and costs nothing.
#include "engine/async/Cancellation.h"
#include "engine/async/Routine.h"
#include "engine/core/ComponentPhase.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the state in which callbacks run.
    bool IsActiveAndEnabled() const { return _activeEnabled; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines run on this component; the first step runs inside the call. Starting one while the
    // object is inactive logs an error and starts nothing (the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Cancelled when this component is destroyed; ties task continuations to the component's life.
    CancellationToken DestroyCancellationToken();

    // Physics and application messages. Default implementations do nothing.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the phase as not overridden, so the engine stops calling it.
    virtual void FixedUpdate() { _phases &= ~PhaseBit(ComponentPhase::FixedUpdate); }
    virtual void Update() { _phases &= ~PhaseBit(ComponentPhase::Update); }
    virtual void LateUpdate() { _phases &= ~PhaseBit(ComponentPhase::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class Scheduler;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _activeEnabled = false;  // OnEnable ran and OnDisable has not
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    // PhaseBit of each phase it may still take part in.
    uint8_t _phases = PhaseBit(ComponentPhase::FixedUpdate) | PhaseBit(ComponentPhase::Update) |
                      PhaseBit(ComponentPhase::LateUpdate);
    // Its place in each phase's list (Engine::PhaseList), -1 when not in it; by PhaseIndex.
    int32_t _phaseSlot[kComponentPhaseCount] = {-1, -1, -1};
    uint32_t _routineCount = 0;
    CancellationTokenSource* _destroyToken = nullptr;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
void Destroy(Object& object);
// Destroys after the given seconds of game time.
void Destroy(Object* object, float delaySeconds);

}  // namespace engine

// GameObject.h defines Component's template members once both classes are complete.
#include "engine/core/GameObject.h"
