#pragma once
// The pointer event protocol: PointerEventData (the one pointer's state, passed to every handler)
// and the handler interfaces components implement to receive events. ExecuteEvents delivers an
// event to every enabled handler on an object, or to the first object up the hierarchy that has
// one ("bubbling").
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine::ui {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = -1;  // draw order inside its canvas
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData {
    Vector2 position;  // pixels, bottom-left origin
    Vector2 delta;     // since the previous event
    Vector2 pressPosition;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;     // the object the pointer is over (that entered)
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerClick;     // the click handler found at the press
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent to the drag handler at the press, before any drag; may set useDragThreshold = false.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

class ExecuteEvents {
public:
    template <class H>
    using Function = void (H::*)(PointerEventData&);

    // Calls `fn` on every active, enabled component of `target` that implements H, in component
    // order; handlers may disable or destroy each other. True when at least one was called.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, Function<H> fn);
    // The object itself or its nearest ancestor with an enabled H; null when there is none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    template <class H>
    static bool CanHandle(const GameObject& go);
    // Execute on GetEventHandler<H>(root); returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Function<H> fn) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler != nullptr) {
            Execute<H>(handler, data, fn);
        }
        return handler;
    }
};

template <class H>
bool ExecuteEvents::CanHandle(const GameObject& go) {
    if (!go.IsAlive() || !go.ActiveInHierarchy()) {
        return false;
    }
    for (const auto& c : go.Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go != nullptr;) {
        if (CanHandle<H>(*go)) {
            return go;
        }
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, Function<H> fn) {
    if (target == nullptr || !target->IsAlive()) {
        return false;
    }
    // Collected first: a handler may add or remove components of the object.
    constexpr size_t kMax = 16;
    Ref<Component> found[kMax];
    size_t count = 0;
    for (const auto& c : target->Components()) {
        if (count < kMax && c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) {
            found[count++] = Ref<Component>(c.get());
        }
    }
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = found[i].Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            (dynamic_cast<H*>(c)->*fn)(data);
            any = true;
        }
    }
    return any;
}

}  // namespace engine::ui
