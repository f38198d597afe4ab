#pragma once
// Internal: the activation, enable and start bookkeeping shared by GameObject, Component and Engine.
namespace engine {

class Component;
class GameObject;
class Engine;
class Scene;

class Lifecycle {
public:
    // The object's hierarchy state changed from inactive to active (or back): run the callbacks
    // for it and for every descendant whose own flag is set.
    static void Activate(GameObject& go);
    static void Deactivate(GameObject& go);
    // A component arrived on, or was enabled on, an object that is active in the hierarchy.
    static void ComponentActivated(Component& c);
    static void ComponentDeactivated(Component& c, bool stopRoutines);
    static void StartRan(Component& c);
    static void ParentChanged(GameObject& go);
    // Moves the object and its descendants into another scene.
    static void MoveToScene(GameObject& go, Scene& target);
};

}  // namespace engine
