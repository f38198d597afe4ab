#pragma once
// EventTrigger: per-event listener lists set up at run time (entries of an event type, each with
// its own callback event). It receives every pointer event, so like any handler it also stops
// those events from bubbling to handlers further up.
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <memory>
#include <vector>

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};

class EventTrigger : public UiBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    struct Entry {
        EventTriggerType eventId;
        Event<PointerEventData&> callback;
    };

    // A new entry for the type; subscribe to its callback.
    Entry& AddEntry(EventTriggerType type);
    // False when the entry is not one of this trigger's. Safe from inside a callback.
    bool RemoveEntry(const Entry& entry);
    size_t EntryCount() const;

    void OnPointerEnter(PointerEventData& d) override { Dispatch(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Dispatch(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Dispatch(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Dispatch(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Dispatch(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Dispatch(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Dispatch(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Dispatch(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Dispatch(EventTriggerType::Drop, d); }

private:
    struct Slot {
        std::unique_ptr<Entry> entry;
        bool removed = false;
    };
    void Dispatch(EventTriggerType type, PointerEventData& data);
    void Sweep();

    std::vector<Slot> _entries;
    int _dispatching = 0;
};

}  // namespace engine::ui
