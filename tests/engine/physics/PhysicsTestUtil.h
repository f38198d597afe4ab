/*
 * Places named objects on a layer, gives each a box, sphere or capsule collider, and supplies two
 * components that drive and record trigger tests. The collider builders go through Place, so layer
 * and position are set before the collider is added. Mover pushes its rigidbody along during the
 * fixed step, and TriggerLog turns the resulting trigger messages into journal lines that a test
 * compares with its expected ones.
 */
#pragma once
// Builders for small physics worlds and a component that journals trigger messages.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

inline GameObject& Place(const std::string& name, Vector3 position, int layer) {
    GameObject& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(position);
    return go;
}

inline engine::BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer,
                                bool trigger = false) {
    // The size is the full extent centred on the position: depth 1 at z 10 spans z 9.5 to 10.5.
    auto& c = Place(name, position, layer).AddComponent<engine::BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
}

inline engine::SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, int layer,
                                      bool trigger = false) {
    auto& c = Place(name, position, layer).AddComponent<engine::SphereCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
}

inline engine::CapsuleCollider& Capsule(const std::string& name, Vector3 position, float radius, float height,
                                        int direction, int layer, bool trigger = false) {
    auto& c = Place(name, position, layer).AddComponent<engine::CapsuleCollider>();
    c.SetRadius(radius);
    c.SetHeight(height);
    c.SetDirection(direction);
    c.SetIsTrigger(trigger);
    return c;
}

using Journal = std::vector<std::string>;

// Writes "<frame> <object>.enter:<other>" and "... exit ..." lines; optional reactions run after.
class TriggerLog final : public engine::Component {
public:
    // The journal is kept by address, so it must outlive this component.
    explicit TriggerLog(Journal& journal) : _journal(&journal) {}

    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onExit;

    void OnTriggerEnter(engine::Collider& other) override {
        // The line is written before the reaction runs, so it stands even when the reaction throws
        // or destroys an object.
        Write("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(engine::Collider& other) override {
        Write("exit", other);
        if (onExit) {
            onExit(other);
        }
    }

private:
    void Write(const char* what, engine::Collider& other) {
        // Gives lines such as "4 player.enter:gate".
        _journal->push_back(std::to_string(engine::Time::FrameCount()) + " " + Name() + "." + what + ":" +
                            other.Name());
    }
    Journal* _journal;
};

// Moves its rigidbody by a fixed step along a direction in every FixedUpdate.
class Mover final : public engine::Component {
public:
    explicit Mover(Vector3 stepPerFixedUpdate) : step(stepPerFixedUpdate) {}
    Vector3 step;

protected:
    void FixedUpdate() override {
        // Looked up in each fixed step; without a rigidbody the step does nothing.
        if (auto* rb = GetComponent<engine::Rigidbody>()) {
            rb->MovePosition(rb->Position() + step);
        }
    }
};

}  // namespace physicstest
