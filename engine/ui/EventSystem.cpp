/*
 * Pointer samples wait in a queue until the Input phase drains it through Process, which finds
 * presses and releases by comparing each sample with the held flag. Apply then hit-tests at the
 * sample's position and passes the object found to Release alone, or to Move and Drag, with Press
 * first when the sample is a press. These steps share one PointerEventData: what Press records
 * about the pressed, clicked and dragged objects is what Drag and Release later act on. Objects
 * remembered between samples are held as Ref, since a handler may destroy them in between.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Measured from press to press, not from release to press.
constexpr double kDoubleClickSeconds = 0.3;
}

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    _engine.RegisterSystem(EnginePhase::Input, this);
    // Starting capacities for buffers reused on every pass; they are not limits.
    _samples.reserve(16);
    _hits.reserve(32);
    _chain.reserve(32);
    _data.hovered.reserve(32);
}

EventSystem::~EventSystem() {
    _engine.UnregisterSystem(this);
}

EventSystem& EventSystem::Current() {
    return Engine::Current().Service<EventSystem>();
}

EventSystem* EventSystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->TryService<EventSystem>() : nullptr;
}

// Only queues: no handler runs until Process, and samples still queued while the system is
// disabled are dropped there.
void EventSystem::SetPointer(bool down, Vector2 position) {
    _samples.push_back({down, position});
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        // Ends a press or drag in progress with its closing events. The held flag is cleared too,
        // so a pointer still held when the system is enabled again counts as a new press.
        CancelPointer();
    }
}

void EventSystem::OnPhase(EnginePhase phase) {
    if (phase == EnginePhase::Input) {
        Process();
    }
}

void EventSystem::Process() {
    // The source is polled even while disabled and its samples are then discarded, so input from
    // the disabled time is not replayed on enabling.
    if (_source != nullptr) {
        _source->PollPointer(*this);
    }
    if (!_enabled) {
        _samples.clear();
        return;
    }
    if (_samples.empty()) {
        // Before the first sample there is no position to test.
        if (_hasPointer) {
            // Nothing moved, but what lies under the pointer may have.
            Apply(false, false, _data.position);
        }
        return;
    }
    // Handlers run inside Apply and may call SetPointer, which can reallocate the queue. Hence the
    // index loop and the copied sample; samples added this way are handled in the same pass.
    for (size_t i = 0; i < _samples.size(); ++i) {
        const Sample s = _samples[i];
        // Samples down, down, up give a press, a move and a release.
        const bool pressed = s.down && !_down;
        const bool released = !s.down && _down;
        _down = s.down;
        Apply(pressed, released, s.position);
    }
    _samples.clear();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    UiSystem& ui = UiSystem::Current();
    // The draw order and raycast lists read below must match the current canvases, so the update
    // comes first.
    ui.UpdateCanvases();
    const auto& order = ui.CanvasesInDrawOrder();
    // Both loops run backwards through drawing order, so what is drawn last is found first and the
    // front of `out` is the topmost hit.
    for (size_t c = order.size(); c-- > 0;) {
        const Canvas* canvas = order[c];
        const auto& entries = canvas->Raycastables();
        for (size_t i = entries.size(); i-- > 0;) {
            const RaycastEntry& entry = entries[i];
            // The stored bounds reject most candidates cheaply before the rectangle test and the
            // graphic's own refinement.
            if (!entry.bounds.Contains(screenPoint)) {
                continue;
            }
            Graphic* graphic = entry.graphic;
            const RectTransform* rect = graphic->GetRectTransform();
            if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint) ||
                !graphic->IsRaycastLocationValid(screenPoint)) {
                continue;
            }
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(&graphic->GetGameObject());
            hit.graphic = Ref<Graphic>(graphic);
            hit.sortingOrder = canvas->SortingOrder();
            hit.depth = graphic->Depth();
            hit.screenPosition = screenPoint;
            out.push_back(hit);
        }
    }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    RaycastAll(screenPoint, _hits);
    return _hits.empty() ? RaycastResult{} : _hits.front();
}

void EventSystem::Apply(bool pressed, bool released, Vector2 position) {
    // Must be taken before the position is overwritten. Going from (100, 50) to (104, 53) gives
    // (4, 3); the first sample has no predecessor and gives zero.
    _data.delta = _hasPointer ? position - _data.position : Vector2{};
    _data.position = position;
    _hasPointer = true;
    _data.pointerCurrentRaycast = Raycast(position);
    GameObject* current = _data.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        Press(current);
    }
    if (released) {
        Release(current);
        // Release updates the hover state itself and has ended any drag, so Move and Drag are
        // skipped.
        return;
    }
    Move(current);
    Drag();
}

void EventSystem::Press(GameObject* current) {
    PointerEventData& d = _data;
    d.eligibleForClick = true;
    // The way travelled to the press point is not part of the gesture.
    d.delta = {};
    d.dragging = false;
    // Set before OnInitializePotentialDrag runs below, so that handler can clear it to let the
    // drag begin without the threshold.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Enter goes out before PointerDown, also when the pointer lands on an object it never
    // hovered.
    if (d.pointerEnter.Get() != current) {
        EnterExit(current);
    }
    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, d, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (press == nullptr) {
        // An object that handles only clicks still counts as the pressed one, which lets the
        // double-click test below recognise it.
        press = click;
    }
    const double now = Time::UnscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds get counts 1, 2 and 1. A press that finds
    // no handler always counts 1.
    if (press != nullptr && press == d.lastPress.Get() && now - d.clickTime < kDoubleClickSeconds) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(current);
    d.pointerClick = Ref<GameObject>(click);
    // Only a candidate: `dragging` stays false until Drag sees enough movement.
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
    if (GameObject* drag = d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    // A press anywhere but on the selected object deselects it, empty space included. Nothing is
    // selected here; that is left to SetSelectedGameObject.
    if (_selected.Get() != nullptr && _selected.Get() != press) {
        _selected.Reset();
    }
}

void EventSystem::Release(GameObject* current) {
    PointerEventData& d = _data;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // Handlers are compared, not hit objects, so pressing a button's label and releasing over its
    // icon still clicks.
    if (d.eligibleForClick && click != nullptr && d.pointerClick.Get() == click) {
        ExecuteEvents::Execute<IPointerClickHandler>(click, d, &IPointerClickHandler::OnPointerClick);
    }
    // Drop goes out while pointerDrag is still set, so the receiver can read what was dropped on
    // it.
    if (d.pointerDrag.Get() != nullptr && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, d, &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    // Kept for the double-click test of the next press. If a drag already cleared pointerPress
    // this becomes null, and the next count starts at 1.
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerClick.Reset();
    if (GameObject* drag = d.pointerDrag.Get(); drag != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    d.dragging = false;
    d.pointerDrag.Reset();
    // The pointer stays where it is (a mouse): what it hovers may have changed with the release.
    if (d.pointerEnter.Get() != current) {
        EnterExit(current);
    }
}

void EventSystem::Move(GameObject* current) {
    // When the hovered object was destroyed, pointerEnter reads as null and equals a null
    // `current`, yet its ancestors may still be in `hovered` and need their exit.
    if (_data.pointerEnter.Get() != current || (current == nullptr && !_data.hovered.empty())) {
        EnterExit(current);
    }
}

void EventSystem::Drag() {
    PointerEventData& d = _data;
    GameObject* drag = d.pointerDrag.Get();
    if (drag == nullptr || !_down || !d.IsPointerMoving()) {
        return;
    }
    if (!d.dragging) {
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100
        // >= 100 and starts the drag.
        const bool past = !d.useDragThreshold ||
                          (d.position - d.pressPosition).SqrMagnitude() >= _dragThreshold * _dragThreshold;
        if (!past) {
            return;
        }
        // BeginDrag handlers still see `dragging` as false. The movement that starts the drag also
        // delivers the first Drag below.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // A drag is not a tap: the click is off, and a pressed object that is not the one being
        // dragged (a button inside a scroll view) is released now.
        d.eligibleForClick = false;
        if (GameObject* press = d.pointerPress.Get(); press != nullptr && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
        drag = d.pointerDrag.Get();  // handlers may have destroyed it
        if (drag == nullptr) {
            return;
        }
    }
    ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

// Compares the old and new ancestor chains so that shared parents get no event. Moving from button
// A to its sibling B inside panel P turns `hovered` from [P, A] into [P, B]: A exits, B enters, P
// hears nothing.
void EventSystem::EnterExit(GameObject* newEnter) {
    PointerEventData& d = _data;
    // The chain of the new object up to the root.
    _chain.clear();
    for (GameObject* go = newEnter; go != nullptr;) {
        _chain.emplace_back(go);
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    auto inChain = [&](const GameObject* go) {
        for (const Ref<GameObject>& r : _chain) {
            if (r.Get() == go) {
                return true;
            }
        }
        return false;
    };
    // Exit everything hovered that the new chain does not contain, innermost first.
    for (size_t i = d.hovered.size(); i-- > 0;) {
        GameObject* go = d.hovered[i].Get();
        if (go == nullptr) {
            d.hovered.erase(d.hovered.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!inChain(go)) {
            d.hovered.erase(d.hovered.begin() + static_cast<std::ptrdiff_t>(i));
            ExecuteEvents::Execute<IPointerExitHandler>(go, d, &IPointerExitHandler::OnPointerExit);
        }
    }
    // Set between the two passes: exit handlers still see the old object, enter handlers the new
    // one.
    d.pointerEnter = Ref<GameObject>(newEnter);
    // Enter what is new, outermost first.
    for (size_t i = _chain.size(); i-- > 0;) {
        GameObject* go = _chain[i].Get();
        if (go == nullptr) {
            continue;
        }
        bool already = false;
        for (const Ref<GameObject>& h : d.hovered) {
            if (h.Get() == go) {
                already = true;
                break;
            }
        }
        if (!already) {
            d.hovered.emplace_back(go);
            ExecuteEvents::Execute<IPointerEnterHandler>(go, d, &IPointerEnterHandler::OnPointerEnter);
        }
    }
}

// Closes the gesture without a click or a drop. The last position is kept, so after enabling,
// Process hit-tests there again even without a new sample.
void EventSystem::CancelPointer() {
    PointerEventData& d = _data;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    if (GameObject* drag = d.pointerDrag.Get(); drag != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerClick.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    EnterExit(nullptr);
    _down = false;
    _samples.clear();
}

}  // namespace engine::ui
