#pragma once
// Engine: owns the scenes, the time, the lifecycle queues and the frame loop. One engine is current
// at a time (the static accessors of Time, Destroy and the like refer to it); tests make their own.
//
// One Frame(dt):
//   1. PlatformEvents (the window's event pump), then Input: input edges; application
//      focus/pause/quit callbacks.
//   2. Time: deltaTime = min(dt, maximumDeltaTime) * timeScale.
//   3. Pending Starts.
//   4. Fixed steps (0..n of fixedDeltaTime, none at timeScale 0): FixedUpdate, then the
//      FixedAfterUpdate systems (kinematic moves, triggers), then routines waiting for the step.
//   5. Pending Starts again, then Update.
//   6. Tasks: continuations of awaited delays and loads.
//   7. Routines.
//   8. Tweens, then LateUpdate.
//   9. Render, then deferred destroys and scene unloads (EndOfFrame systems run last).
#include "engine/core/ComponentPhase.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class Object;
class Scheduler;

// AfterFixedSteps runs once a frame, after the frame's fixed steps (there may be none) and before
// Update: where bodies that interpolate between physics steps place themselves for the frame.
enum class EnginePhase : uint8_t {
    PlatformEvents,
    Input,
    FixedAfterUpdate,
    AfterFixedSteps,
    Tasks,
    Routines,
    Tweens,
    Render,
    EndOfFrame,
    Count
};

// A module's hook into the frame loop (physics, tweens, renderer, platform).
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;
    virtual void OnPhase(EnginePhase phase) = 0;
};

// A per-engine singleton of a module (physics world, tween manager, ...), created on first use and
// destroyed after every scene has been torn down.
class IEngineService {
public:
    virtual ~IEngineService() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    void Frame(float realDeltaSeconds);

    TimeState& GetTime() { return _time; }
    Scheduler& GetScheduler() { return *_scheduler; }

    void RegisterSystem(EnginePhase phase, IEngineSystem* system);
    void UnregisterSystem(IEngineSystem* system);

    template <class T>
    T& Service();
    template <class T>
    T* TryService() const;

    // Scenes.
    Scene& CreateScene(const std::string& name);
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene& scene);
    Scene* FindScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    Scene& PersistentScene() { return *_persistent; }
    void DontDestroyOnLoad(GameObject& go);
    // Destroys every object of the scene at the end of this frame, then removes the scene.
    void UnloadScene(Scene& scene);
    // Unloads every scene now, with the usual OnDisable/OnDestroy calls (shutdown and tests).
    void UnloadAllScenesNow();

    // Application messages, delivered to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Deferred destroy queue (Destroy() forwards here).
    void QueueDestroy(Object& object);
    void QueueDestroy(Object& object, float delaySeconds);
    // Runs the deferred destroys now (the end of the frame does this).
    void FlushDestroys();

    // Counters for tests and benchmarks.
    size_t UpdateListSize() const;
    size_t FixedUpdateListSize() const;

private:
    friend class Lifecycle;
    struct PhaseList {
        std::vector<Component*> items;
        size_t holes = 0;
        void Add(Component* c, int32_t& slot);
        void Remove(int32_t& slot);
        void Compact(ComponentPhase phase);
    };
    struct DelayedDestroy {
        uint32_t slot;
        uint32_t generation;
        Object* object;
        double at;
    };

    void RunStarts();
    void RunPhase(ComponentPhase phase);
    void RunSystems(EnginePhase phase);
    void FixedStep();
    void ProcessDelayedDestroys();
    void DestroyGameObjectTree(GameObject& go, std::vector<GameObject*>& collected);
    void DestroyNow(std::vector<GameObject*>& objects);
    void DestroyComponentNow(Component& c);
    void ProcessSceneUnloads();
    void Broadcast(const std::function<void(Component&)>& message);

    TimeState _time;
    std::unique_ptr<Scheduler> _scheduler;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistent = nullptr;
    std::vector<Scene*> _pendingUnloads;
    std::vector<IEngineSystem*> _systems[static_cast<int>(EnginePhase::Count)];
    std::vector<std::pair<std::type_index, std::unique_ptr<IEngineService>>> _services;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _startsRunning;
    PhaseList _phaseLists[kComponentPhaseCount];  // by PhaseIndex
    std::vector<Object*> _destroyQueue;
    std::vector<Object*> _destroyBatch;
    std::vector<DelayedDestroy> _delayedDestroys;
    bool _quitRequested = false;
    Engine* _previous = nullptr;
};

template <class T>
T& Engine::Service() {
    if (T* existing = TryService<T>()) {
        return *existing;
    }
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    _services.emplace_back(std::type_index(typeid(T)), std::move(service));
    return ref;
}

template <class T>
T* Engine::TryService() const {
    for (const auto& [type, service] : _services) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(service.get());
        }
    }
    return nullptr;
}

}  // namespace engine
