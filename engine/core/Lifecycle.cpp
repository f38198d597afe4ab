/*
 * Turns changes of active flags, enabled flags and parents into Awake, OnEnable and OnDisable
 * calls, and keeps the engine's phase lists in step. ParentChanged decides whether an object
 * should be active, then Activate or Deactivate walks its subtree, parents before children. An
 * enabled component is first queued for Start and joins the phase lists in StartRan; once started,
 * it rejoins them directly in ComponentActivated. Callbacks may change the same state again, so
 * flags are set before each call and read again after it.
 */
#include "engine/core/Lifecycle.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <exception>

namespace engine {

void Lifecycle::Activate(GameObject& go) {
    if (go._activeInHierarchy || !go._activeSelf || !go.IsAlive()) {
        return;
    }
    go._activeInHierarchy = true;
    // Indexed because a callback may add components and reallocate the vector. One added that way
    // was already handled by AttachComponent, and the flags below keep its callbacks from running
    // twice.
    for (size_t i = 0; i < go._components.size(); ++i) {
        Component& c = *go._components[i];
        if (!go._activeInHierarchy) {
            return;  // a callback deactivated the object
        }
        if (!c.IsAlive() || c._destroyQueued) {
            continue;
        }
        if (!c._awoken) {
            // Set before the call, so Awake is not repeated after it throws or when the object is
            // activated again.
            c._awoken = true;
            Guarded(c, "Awake", [&] { c.Awake(); });
        }
        if (go._activeInHierarchy && c._enabled && !c._activeEnabled) {
            ComponentActivated(c);
        }
    }
    Transform& t = go.GetTransform();
    for (size_t i = 0; i < t.ChildCount() && go._activeInHierarchy; ++i) {
        GameObject& child = t.GetChild(i).GetGameObject();
        if (child._activeSelf) {
            Activate(child);
        }
    }
}

void Lifecycle::Deactivate(GameObject& go) {
    if (!go._activeInHierarchy) {
        return;
    }
    go._activeInHierarchy = false;
    for (size_t i = 0; i < go._components.size(); ++i) {
        ComponentDeactivated(*go._components[i], true);
    }
    Transform& t = go.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Deactivate(t.GetChild(i).GetGameObject());
    }
}

void Lifecycle::ComponentActivated(Component& c) {
    c._activeEnabled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the component or deactivated its object; it must not be queued
    // then.
    if (!c._activeEnabled) {
        return;
    }
    Engine& engine = Engine::Current();
    if (!c._started) {
        // Switching off and on again before Start must not queue the component twice.
        if (!c._startQueued) {
            c._startQueued = true;
            engine._pendingStarts.push_back(&c);
        }
        return;
    }
    for (ComponentPhase p : kComponentPhases) {
        // A negative slot means the component is not in that phase's list.
        if ((c._phases & PhaseBit(p)) && c._phaseSlot[PhaseIndex(p)] < 0) {
            engine._phaseLists[PhaseIndex(p)].Add(&c, c._phaseSlot[PhaseIndex(p)]);
        }
    }
}

void Lifecycle::ComponentDeactivated(Component& c, bool stopRoutines) {
    Engine& engine = Engine::Current();
    if (c._activeEnabled) {
        c._activeEnabled = false;
        for (ComponentPhase p : kComponentPhases) {
            if (c._phaseSlot[PhaseIndex(p)] >= 0) {
                engine._phaseLists[PhaseIndex(p)].Remove(c._phaseSlot[PhaseIndex(p)]);
            }
        }
        // Runs after the component has left the phase lists.
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Outside the check above, so deactivating an object also stops the routines of its disabled
    // components.
    if (stopRoutines) {
        engine.GetScheduler().StopAll(c);
    }
}

void Lifecycle::StartRan(Component& c) {
    // Start may have switched the component off; a later activation adds it to the lists instead.
    if (!c._activeEnabled) {
        return;
    }
    Engine& engine = Engine::Current();
    for (ComponentPhase p : kComponentPhases) {
        if ((c._phases & PhaseBit(p)) && c._phaseSlot[PhaseIndex(p)] < 0) {
            engine._phaseLists[PhaseIndex(p)].Add(&c, c._phaseSlot[PhaseIndex(p)]);
        }
    }
}

void Lifecycle::ParentChanged(GameObject& go) {
    Transform* parent = go.GetTransform().Parent();
    // A root counts as having an active parent.
    bool shouldBeActive = go._activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (shouldBeActive && !go._activeInHierarchy) {
        Activate(go);
    } else if (!shouldBeActive && go._activeInHierarchy) {
        Deactivate(go);
    }
}

void Lifecycle::MoveToScene(GameObject& go, Scene& target) {
    Scene* from = go.GetScene();
    if (from == &target || from == nullptr) {
        return;
    }
    // Each object is owned by its scene singly, so descendants have to be moved one by one.
    target.Adopt(from->Release(go));
    for (Transform* child : go.GetTransform().Children()) {
        MoveToScene(child->GetGameObject(), target);
    }
}

}  // namespace engine
