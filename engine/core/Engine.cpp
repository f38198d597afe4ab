/*
 * Runs the frame loop and owns the scenes, scheduler and component lists behind it. Frame advances
 * the clocks, runs queued Starts, takes fixed steps until the fixed clock has caught up, then runs
 * Update, tasks, routines, LateUpdate and the render systems, and after those destroys objects and
 * unloads scenes. A callback can therefore ask for a destroy in mid-phase, as the request waits in
 * a queue. The phase and start lists are walked by index and get null entries instead of erasures,
 * because callbacks change them during the walk.
 */
#include "engine/core/Engine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The engine that Current and TryCurrent return. Frame and the destructor point it at their own
// engine while they run, so callbacks reach the engine that called them.
Engine* g_current = nullptr;

const char* PhaseName(ComponentPhase phase) {
    switch (phase) {
        case ComponentPhase::FixedUpdate:
            return "FixedUpdate";
        case ComponentPhase::Update:
            return "Update";
        case ComponentPhase::LateUpdate:
            return "LateUpdate";
    }
    return "A phase";
}

// Room reserved up front so that the first scenes grow no list during a frame: a level holds a few
// hundred updating components, and a frame starts or destroys far fewer.
constexpr size_t kPhaseListReserve = 1024;
constexpr size_t kFrameQueueReserve = 256;
// Starts that activate objects whose components start in the same pass, and destroys that destroy
// more, settle in a few rounds; a chain this long is a loop of callbacks, and the rest waits for the
// next frame rather than hanging this one.
constexpr int kMaxSettleRounds = 64;
}  // namespace

// Remembers the engine that was current before, so that the destructor can hand the role back.
Engine::Engine() : _scheduler(std::make_unique<Scheduler>(_time)), _previous(g_current) {
    g_current = this;
    for (auto& list : _phaseLists) {
        list.items.reserve(kPhaseListReserve);
    }
    _pendingStarts.reserve(kFrameQueueReserve);
    _startsRunning.reserve(kFrameQueueReserve);
    _destroyQueue.reserve(kFrameQueueReserve);
    _destroyBatch.reserve(kFrameQueueReserve);
    _persistent = &CreateScene("DontDestroyOnLoad");
    _activeScene = &CreateScene("Main");
}

Engine::~Engine() {
    Engine* saved = g_current;
    g_current = this;
    // Shut down once before the scenes go, and again afterwards for whatever the OnDisable and
    // OnDestroy callbacks handed to the scheduler in between.
    _scheduler->Shutdown();
    UnloadAllScenesNow();
    _scheduler->Shutdown();
    // Services may hold systems and reach the engine while they go: newest first.
    while (!_services.empty()) {
        _services.pop_back();
    }
    // If B was created while A was current, destroying B while it is current makes A current
    // again. If another engine is current at that moment, it stays so.
    g_current = (saved == this) ? _previous : saved;
}

Engine& Engine::Current() {
    // Needs a living engine, since it dereferences the pointer unchecked. Code that may run
    // without one uses TryCurrent and tests for null.
    return *g_current;
}
Engine* Engine::TryCurrent() {
    return g_current;
}

// Systems of a phase run in the order they were registered. Only the raw pointer is kept, so a
// system must be unregistered before it is destroyed.
void Engine::RegisterSystem(EnginePhase phase, IEngineSystem* system) {
    _systems[static_cast<int>(phase)].push_back(system);
}

void Engine::UnregisterSystem(IEngineSystem* system) {
    for (auto& list : _systems) {
        list.erase(std::remove(list.begin(), list.end(), system), list.end());
    }
}

void Engine::RunSystems(EnginePhase phase) {
    auto& list = _systems[static_cast<int>(phase)];
    // The size is read again on each turn, so a system registered for this phase by another one's
    // OnPhase still runs in this pass.
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->OnPhase(phase);
    }
}

// ---- phase lists -----------------------------------------------------------------------------

void Engine::PhaseList::Add(Component* c, int32_t& slot) {
    // The index is written back to the component, which lets Remove find the entry without a
    // search.
    slot = static_cast<int32_t>(items.size());
    items.push_back(c);
}

// Leaves a hole instead of erasing, so the slots of other components and the index of a running
// RunPhase stay right. Needs a slot of 0 or more. Removing B from [A, B, C] gives [A, null, C]
// with one hole; Compact later moves C to index 1 and sets its slot to 1.
void Engine::PhaseList::Remove(int32_t& slot) {
    items[static_cast<size_t>(slot)] = nullptr;
    ++holes;
    slot = -1;
}

void Engine::PhaseList::Compact(ComponentPhase phase) {
    if (holes == 0) {
        return;
    }
    // The write index never passes the read index, so entries move down in place and keep their
    // order.
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (Component* c = items[r]) {
            c->_phaseSlot[PhaseIndex(phase)] = static_cast<int32_t>(w);
            items[w++] = c;
        }
    }
    items.resize(w);
    holes = 0;
}

size_t Engine::UpdateListSize() const {
    const PhaseList& list = _phaseLists[PhaseIndex(ComponentPhase::Update)];
    return list.items.size() - list.holes;
}
size_t Engine::FixedUpdateListSize() const {
    const PhaseList& list = _phaseLists[PhaseIndex(ComponentPhase::FixedUpdate)];
    return list.items.size() - list.holes;
}

void Engine::RunPhase(ComponentPhase phase) {
    PhaseList& list = _phaseLists[PhaseIndex(phase)];
    // Callbacks may append to this list and make it reallocate, so it is indexed and its size read
    // anew. A component added during the pass is called in the same pass.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (c == nullptr) {
            continue;
        }
        Guarded(*c, PhaseName(phase), [&] {
            switch (phase) {
                case ComponentPhase::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case ComponentPhase::Update:
                    c->Update();
                    break;
                case ComponentPhase::LateUpdate:
                    c->LateUpdate();
                    break;
            }
        });
        // The component can still be read after its callback because Destroy only queues it. Its
        // slot may have become -1 if it left the list during the call, and then it must not be
        // removed again.
        int32_t& slot = c->_phaseSlot[PhaseIndex(phase)];
        // The bits start as 7 for the three phases. The base Update clears bit 2, leaving 5, and 5
        // & 2 is 0, so the component leaves the Update list after this call.
        if (!(c->_phases & PhaseBit(phase)) && slot >= 0) {
            list.Remove(slot);  // the base implementation ran: it has no such phase
        }
    }
    // Closing the holes waits until the walk is over, as moving entries earlier would make the
    // loop skip some.
    list.Compact(phase);
}

void Engine::RunStarts() {
    // Starts may activate further components; those start in the same pass, in order.
    for (int round = 0; round < kMaxSettleRounds && !_pendingStarts.empty(); ++round) {
        // Swapping leaves an empty list for components queued by the Starts below, which then run
        // in the next round, and both lists keep their reserved memory. After the last allowed
        // round the remainder stays in _pendingStarts.
        _startsRunning.swap(_pendingStarts);
        for (size_t i = 0; i < _startsRunning.size(); ++i) {
            Component* c = _startsRunning[i];
            // Destroying a component blanks its entry rather than erasing it, so the index stays
            // valid.
            if (c == nullptr) {
                continue;
            }
            c->_startQueued = false;
            // The component may have been disabled or destroyed since it was queued. Its queued
            // flag is already cleared, as it has left the list either way.
            if (!c->IsAlive() || !c->_activeEnabled || c->_started) {
                continue;
            }
            // Set before the call, so a component queued again from inside its own Start is
            // skipped by the check above.
            c->_started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
            Lifecycle::StartRan(*c);
        }
        _startsRunning.clear();
    }
}

// ---- frame -----------------------------------------------------------------------------------

void Engine::FixedStep() {
    // During a fixed step, time and deltaTime show the fixed clock, so the same code can read them
    // from FixedUpdate and Update. The frame's values are put back afterwards, because the loop in
    // Frame compares against _time.time.
    const double savedTime = _time.time;
    const float savedDelta = _time.deltaTime;
    _time.inFixedStep = true;
    _time.time = _time.fixedTime;
    _time.deltaTime = _time.fixedDeltaTime;
    RunPhase(ComponentPhase::FixedUpdate);
    RunSystems(EnginePhase::FixedAfterUpdate);
    _scheduler->RunFixedRoutines();
    _time.inFixedStep = false;
    _time.time = savedTime;
    _time.deltaTime = savedDelta;
}

void Engine::Frame(float realDeltaSeconds) {
    Engine* saved = g_current;
    g_current = this;
    // The negated comparison also catches NaN, which fails every comparison; isfinite catches
    // infinity. Such a frame counts as 0 seconds, since one bad value would spoil the accumulated
    // clocks for good.
    if (!(realDeltaSeconds >= 0.f) || !std::isfinite(realDeltaSeconds)) {
        realDeltaSeconds = 0.f;
    }
    ++_time.frameCount;

    RunSystems(EnginePhase::PlatformEvents);
    RunSystems(EnginePhase::Input);

    _time.unscaledDeltaTime = realDeltaSeconds;
    _time.unscaledTime += realDeltaSeconds;
    _time.realtimeSinceStartup += realDeltaSeconds;
    // Only game time is clamped and scaled. With a maximum of 0.1 and a timeScale of 0.5, a stall
    // of 2 s adds 2 to the unscaled clock but 0.05 to game time, which also limits how many fixed
    // steps follow.
    _time.deltaTime = std::min(realDeltaSeconds, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;

    RunStarts();

    if (_time.timeScale > 0.f) {
        // A tolerance keeps 50 steps in 1.0 s of 0.02 s frames despite rounding.
        const double step = _time.fixedDeltaTime;
        // Time left over carries to the next frame. With a step of 0.02, a fixed clock at 0 and
        // game time at 0.05, steps run at 0.02 and 0.04 and 0.01 remains. The clock moves first
        // because FixedStep shows it to callbacks.
        while (_time.fixedTime + step <= _time.time + 1e-9) {
            _time.fixedTime += step;
            FixedStep();
        }
    }
    RunSystems(EnginePhase::AfterFixedSteps);

    // A second pass, so that components activated during the fixed steps get Start before their
    // first Update.
    RunStarts();
    RunPhase(ComponentPhase::Update);

    _scheduler->RunTasks();
    RunSystems(EnginePhase::Tasks);
    _scheduler->RunRoutines();
    RunSystems(EnginePhase::Routines);
    RunSystems(EnginePhase::Tweens);
    RunPhase(ComponentPhase::LateUpdate);

    RunSystems(EnginePhase::Render);

    // Delays that have run out join the queue first, so the flush below frees those objects in
    // this same frame. Unloads come after the flush and so include scenes that an OnDestroy asked
    // to unload.
    ProcessDelayedDestroys();
    FlushDestroys();
    ProcessSceneUnloads();
    RunSystems(EnginePhase::EndOfFrame);
    g_current = saved;
}

// ---- application messages --------------------------------------------------------------------

void Engine::Broadcast(const std::function<void(Component&)>& message) {
    // Handlers may create or destroy objects: collect first, then re-check each before calling.
    std::vector<Ref<Component>> targets;
    // The targets are fixed before the first handler runs, so components created by a handler
    // don't receive this message.
    for (const auto& scene : _scenes) {
        for (const auto& go : scene->_objects) {
            if (go && go->ActiveInHierarchy()) {
                for (const auto& c : go->Components()) {
                    if (c->IsActiveAndEnabled()) {
                        targets.emplace_back(c.get());
                    }
                }
            }
        }
    }
    for (auto& ref : targets) {
        // The reference reads null once its component is destroyed, and a component that an
        // earlier handler disabled is passed over.
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) {
            Guarded(*c, "An application message", [&] { message(*c); });
        }
    }
}

void Engine::SendApplicationPause(bool paused) {
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

// ---- scenes ----------------------------------------------------------------------------------

Scene& Engine::CreateScene(const std::string& name) {
    // Scenes are held by pointer, so the returned reference stays valid when the list grows. Names
    // may repeat; FindScene then returns the first loaded match.
    _scenes.push_back(std::make_unique<Scene>(name));
    return *_scenes.back();
}

void Engine::SetActiveScene(Scene& scene) {
    _activeScene = &scene;
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& s : _scenes) {
        if (s->Name() == name && s->IsLoaded()) {
            return s.get();
        }
    }
    return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    if (go.GetTransform().Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent", go.Name());
        return;
    }
    Lifecycle::MoveToScene(go, *_persistent);
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == _persistent) {
        Log::Error("The persistent scene cannot be unloaded");
        return;
    }
    // Unloading is only queued here, so a callback can unload the scene it lives in. Asking twice
    // has no further effect.
    if (std::find(_pendingUnloads.begin(), _pendingUnloads.end(), &scene) == _pendingUnloads.end()) {
        _pendingUnloads.push_back(&scene);
    }
}

void Engine::ProcessSceneUnloads() {
    while (!_pendingUnloads.empty()) {
        Scene* scene = _pendingUnloads.front();
        // Taken off the list before any callback runs, so an OnDestroy may queue further scenes,
        // and this loop handles them too.
        _pendingUnloads.erase(_pendingUnloads.begin());
        // From here FindScene no longer returns the scene, even to callbacks that run while its
        // objects are destroyed.
        scene->_loaded = false;
        std::vector<GameObject*> objects;
        for (GameObject* root : scene->GetRootGameObjects()) {
            DestroyGameObjectTree(*root, objects);
        }
        DestroyNow(objects);
        scene->_unloadToken.Cancel();
        if (_activeScene == scene) {
            _activeScene = nullptr;
        }
        auto it =
            std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
        if (it != _scenes.end()) {
            _scenes.erase(it);
        }
        // The replacement is picked after the erase, so it can't be the scene just freed. It is
        // the oldest remaining scene other than the persistent one; if there is none, the active
        // scene stays null.
        if (_activeScene == nullptr) {
            for (const auto& s : _scenes) {
                if (s.get() != _persistent) {
                    _activeScene = s.get();
                    break;
                }
            }
        }
    }
}

void Engine::UnloadAllScenesNow() {
    FlushDestroys();
    // UnloadScene only adds to the pending list, so _scenes doesn't change under this loop.
    for (const auto& s : _scenes) {
        if (s.get() != _persistent) {
            UnloadScene(*s);
        }
    }
    ProcessSceneUnloads();
    // The persistent scene goes last, in place (it stays for the engine's lifetime).
    std::vector<GameObject*> objects;
    for (GameObject* root : _persistent->GetRootGameObjects()) {
        DestroyGameObjectTree(*root, objects);
    }
    DestroyNow(objects);
    FlushDestroys();
}

// ---- destroy ---------------------------------------------------------------------------------

void Engine::QueueDestroy(Object& object) {
    // An object already on its way out (its tree is being destroyed now, as when a scene unloads)
    // is not queued again: the queue would outlive it.
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // The flags keep an object from entering the queue twice. The queue holds raw pointers, so
        // a second entry could be read after the first had freed the object.
        if (go->_destroyQueued || go->_destroyCollected) {
            return;
        }
        go->_destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->_destroyQueued || c->GetGameObject()._destroyCollected) {
            return;
        }
        // The engine reaches the hierarchy through each object's Transform, also while destroying
        // it, so the Transform has to last as long as its object.
        if (c == &c->GetGameObject().GetTransform()) {
            Log::Error("A Transform cannot be destroyed on its own; destroy '{}' instead", c->Name());
            return;
        }
        c->_destroyQueued = true;
    }
    _destroyQueue.push_back(&object);
}

void Engine::QueueDestroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0.f) {
        QueueDestroy(object);
        return;
    }
    // The object may be gone before the delay ends, so its slot and generation are stored to check
    // that before the pointer is used. The deadline is in game time and doesn't come nearer while
    // timeScale is 0.
    _delayedDestroys.push_back({object.Slot(), object.GenerationId(), &object, _time.time + delaySeconds});
}

void Engine::ProcessDelayedDestroys() {
    for (size_t i = 0; i < _delayedDestroys.size();) {
        DelayedDestroy& d = _delayedDestroys[i];
        bool alive = ObjectRegistry::Generation(d.slot) == d.generation;
        if (!alive || _time.time >= d.at) {
            if (alive) {
                QueueDestroy(*d.object);
            }
            // The last entry takes the place of the removed one, so the index stays put to examine
            // it next. The order of the delays doesn't matter.
            _delayedDestroys[i] = _delayedDestroys.back();
            _delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
}

void Engine::DestroyGameObjectTree(GameObject& go, std::vector<GameObject*>& collected) {
    if (!go.IsAlive() || go._destroyCollected) {
        return;
    }
    // Marks the object before descending, so it is collected once even if it was queued along with
    // its parent. For a queued parent P and its child C, P's tree gives [P, C] and C's own entry
    // then adds nothing.
    go._destroyCollected = true;
    collected.push_back(&go);
    for (Transform* child : go.GetTransform().Children()) {
        DestroyGameObjectTree(child->GetGameObject(), collected);
    }
}

void Engine::FlushDestroys() {
    for (int round = 0; round < kMaxSettleRounds && !_destroyQueue.empty(); ++round) {
        // Destroys requested by callbacks land in the emptied queue and are handled in the next
        // round.
        _destroyBatch.swap(_destroyQueue);
        std::vector<GameObject*> objects;
        for (Object* o : _destroyBatch) {
            if (!o->IsAlive()) {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyGameObjectTree(*go, objects);
            }
        }
        // Runs after all trees are collected, so a component whose object is also going is left to
        // DestroyNow and isn't destroyed twice.
        for (Object* o : _destroyBatch) {
            if (o->IsAlive() && dynamic_cast<GameObject*>(o) == nullptr) {
                auto* c = static_cast<Component*>(o);
                if (!c->GetGameObject()._destroyCollected) {
                    DestroyComponentNow(*c);
                }
            }
        }
        _destroyBatch.clear();
        if (!objects.empty()) {
            DestroyNow(objects);
        }
    }
}

// Each pass covers the whole batch before the next begins, so the callbacks of one object can
// still reach the others. Nothing in the batch is freed until every callback has run.
void Engine::DestroyNow(std::vector<GameObject*>& objects) {
    // 1. Everything leaves the active state (OnDisable, routines stopped).
    for (GameObject* go : objects) {
        if (go->_activeInHierarchy) {
            // Cleared before OnDisable runs, so StartRoutine refuses new routines on this object
            // from here on.
            go->_activeInHierarchy = false;
            for (const auto& c : go->_components) {
                Lifecycle::ComponentDeactivated(*c, true);
            }
        } else {
            for (const auto& c : go->_components) {
                _scheduler->StopAll(*c);
            }
        }
    }
    // 2. OnDestroy for every component that woke up.
    for (GameObject* go : objects) {
        // Indexed because an OnDestroy may add a component and make the vector reallocate.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            // A component that never ran Awake gets no OnDestroy, so the two stay paired.
            if (c._awoken && c.IsAlive()) {
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
            if (c._destroyToken) {
                c._destroyToken->Cancel();
            }
            _scheduler->StopAll(c);
        }
    }
    // 3. References read absent from here on.
    for (GameObject* go : objects) {
        for (const auto& c : go->_components) {
            // Turns IsAlive false, which the clean-up of the queues below relies on to recognise
            // this batch.
            c->MarkDestroyed();
            for (ComponentPhase p : kComponentPhases) {
                if (c->_phaseSlot[PhaseIndex(p)] >= 0) {
                    _phaseLists[PhaseIndex(p)].Remove(c->_phaseSlot[PhaseIndex(p)]);
                }
            }
        }
        go->MarkDestroyed();
    }
    // An OnDestroy may have queued objects of this batch, and a queued object may be part of it:
    // neither may stay queued once freed.
    std::erase_if(_destroyQueue, [](Object* queued) { return !queued->IsAlive(); });
    // Both start lists are blanked rather than shortened, since RunStarts may be walking one of
    // them.
    for (Component*& pending : _pendingStarts) {
        if (pending && !pending->IsAlive()) {
            pending = nullptr;
        }
    }
    for (Component*& pending : _startsRunning) {
        if (pending && !pending->IsAlive()) {
            pending = nullptr;
        }
    }
    // 4. Unlink the hierarchy, then free.
    for (GameObject* go : objects) {
        Transform& t = go->GetTransform();
        // The whole batch is marked destroyed by now, so a living parent lies outside it and must
        // drop this child from its list. Links inside the batch are simply cleared, so that no
        // Transform keeps a pointer to a freed one.
        if (t._parent && t._parent->IsAlive()) {
            t.DetachFromParent();
        }
        t._parent = nullptr;
        t._children.clear();
    }
    for (GameObject* go : objects) {
        if (Scene* scene = go->GetScene()) {
            scene->Release(*go).reset();
        }
    }
    // The pointers are no longer valid, so the caller gets its list back empty.
    objects.clear();
}

// Takes the same steps as DestroyNow for one component whose game object lives on: deactivate,
// OnDestroy, cancel the token, mark as destroyed, leave the lists, free.
void Engine::DestroyComponentNow(Component& c) {
    GameObject& go = c.GetGameObject();
    Lifecycle::ComponentDeactivated(c, true);
    if (c._awoken) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (c._destroyToken) {
        c._destroyToken->Cancel();
    }
    _scheduler->StopAll(c);
    c.MarkDestroyed();
    for (ComponentPhase p : kComponentPhases) {
        if (c._phaseSlot[PhaseIndex(p)] >= 0) {
            _phaseLists[PhaseIndex(p)].Remove(c._phaseSlot[PhaseIndex(p)]);
        }
    }
    for (Component*& pending : _pendingStarts) {
        if (pending == &c) {
            pending = nullptr;
        }
    }
    auto& comps = go._components;
    // The object owns its components, so this erase frees c, and it has to come last.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }),
                comps.end());
}

}  // namespace engine
