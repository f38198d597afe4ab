/*
 * Invokes the callbacks registered for an event type in the order they were added, and defers
 * freeing removed entries until no dispatch is running, so a callback may remove any entry, its
 * own included.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    // Each Entry has its own allocation, so the returned reference stays valid when the vector
    // grows.
    _entries.push_back(Slot{std::make_unique<Entry>(Entry{type, {}}), false});
    return *_entries.back().entry;
}

bool EventTrigger::RemoveEntry(const Entry& entry) {
    for (Slot& slot : _entries) {
        if (slot.entry.get() == &entry && !slot.removed) {
            slot.removed = true;
            Sweep();
            return true;
        }
    }
    return false;
}

// Leaves out entries that are removed but not yet swept.
size_t EventTrigger::EntryCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Slot& s) { return !s.removed; }));
}

void EventTrigger::Sweep() {
    // Entries stay allocated while a dispatch may be inside one of their callbacks.
    if (_dispatching > 0) {
        return;
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Slot& s) { return s.removed; }),
                   _entries.end());
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& data) {
    // A counter rather than a flag, because a callback can trigger another dispatch on this
    // object; only the outermost one brings it back to zero and sweeps.
    ++_dispatching;
    const size_t count = _entries.size();  // entries added by a callback wait for the next event
    for (size_t i = 0; i < count; ++i) {
        if (!_entries[i].removed && _entries[i].entry->eventId == type) {
            _entries[i].entry->callback.Invoke(data);
        }
    }
    --_dispatching;
    Sweep();
}

}  // namespace engine::ui
