#pragma once
// EventSystem: turns the one primary pointer into UI events. Each Input phase it applies the
// pointer samples given since the last one, in order; for each it hit-tests the canvases (sorting
// order, then the reverse of drawing order, skipping graphics that are not raycast targets, sit
// under a group that does not block raycasts, or lie outside their masks) and then:
// - enter/exit as the object under the pointer changes (to every object in the changed chain);
// - on press: PointerDown bubbles to the first handler above the hit object; the click and drag
//   handlers are found the same way and remembered;
// - while held: past the drag threshold (from the press position) the drag begins: BeginDrag, then
//   Drag with position and delta on every move. A drag cancels the pending click, and a press
//   object other than the dragged one gets its PointerUp at once;
// - on release: PointerUp to the press object, PointerClick when the click handler under the
//   pointer is the one found at the press, Drop to the first drop handler under the pointer, then
//   EndDrag.
// Events reach every enabled handler on the receiving object.
//
// The pointer comes from whoever owns input (the app wires the platform's; tests call SetPointer).
// Positions are pixels with the origin at the bottom-left corner.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine::ui {

class EventSystem;

// A pointer feed polled at the start of each processing (for instance the platform's input).
class IPointerSource {
public:
    virtual ~IPointerSource() = default;
    // Pushes the samples since the last poll with EventSystem::SetPointer.
    virtual void PollPointer(EventSystem& events) = 0;
};

class EventSystem final : public IEngineService, public IEngineSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    static EventSystem& Current();
    static EventSystem* TryCurrent();

    // One pointer sample: held or not, at a position. Samples apply in order at the next
    // processing, so a press and a release given before one frame make a tap in that frame.
    void SetPointer(bool down, Vector2 position);
    void Tap(Vector2 position) {
        SetPointer(true, position);
        SetPointer(false, position);
    }
    void SetPointerSource(IPointerSource* source) { _source = source; }

    // Runs the queued samples now (the Input phase calls this every frame).
    void Process();

    // Pixels the pointer must move from the press before a drag begins (10 by default).
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Hits under a screen point, topmost first (`out` is cleared first).
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost hit, or an invalid result.
    RaycastResult Raycast(Vector2 screenPoint);
    // True when the pointer's last hit test found a UI object.
    bool IsPointerOverGameObject() const { return _data.pointerCurrentRaycast.IsValid(); }
    const PointerEventData& PointerData() const { return _data; }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = Ref<GameObject>(go); }

    void OnPhase(EnginePhase phase) override;

private:
    struct Sample {
        bool down;
        Vector2 position;
    };

    void Apply(bool pressed, bool released, Vector2 position);
    void Press(GameObject* current);
    void Release(GameObject* current);
    void Move(GameObject* current);
    void Drag();
    void EnterExit(GameObject* newEnter);
    void CancelPointer();

    Engine& _engine;
    IPointerSource* _source = nullptr;
    std::vector<Sample> _samples;
    std::vector<RaycastResult> _hits;
    std::vector<Ref<GameObject>> _chain;
    PointerEventData _data;
    Ref<GameObject> _selected;
    bool _down = false;
    bool _hasPointer = false;
    bool _enabled = true;
    float _dragThreshold = 10.0f;
};

}  // namespace engine::ui
