#include "engine/core/Object.h"

namespace engine {

std::vector<uint32_t>& ObjectRegistry::Generations() {
    static std::vector<uint32_t> generations;
    return generations;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> slots;
    return slots;
}

uint32_t ObjectRegistry::Acquire() {
    auto& free = FreeSlots();
    if (!free.empty()) {
        uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    auto& gens = Generations();
    gens.push_back(1);
    return static_cast<uint32_t>(gens.size() - 1);
}

void ObjectRegistry::MarkDestroyed(uint32_t slot) {
    auto& gens = Generations();
    // Odd generations are alive, even ones dead: marking twice must not revive the slot.
    if (gens[slot] & 1u) {
        ++gens[slot];
    }
}

void ObjectRegistry::Release(uint32_t slot) {
    MarkDestroyed(slot);
    ++Generations()[slot];  // back to odd: the next owner of the slot starts alive
    FreeSlots().push_back(slot);
}

}  // namespace engine
