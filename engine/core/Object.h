#pragma once
// Base of every engine object (game objects and components). Each object holds a slot in a
// registry of generations, which is what makes Ref<T> able to tell that an object is gone: the
// generation moves on when the object is destroyed, before its memory is freed.
#include <cstdint>
#include <vector>

namespace engine {

class ObjectRegistry {
public:
    static uint32_t Acquire();
    static void MarkDestroyed(uint32_t slot);  // Refs to the slot read absent from now on
    static void Release(uint32_t slot);        // memory is gone; the slot may be reused
    static uint32_t Generation(uint32_t slot) { return Generations()[slot]; }

private:
    static std::vector<uint32_t>& Generations();
    static std::vector<uint32_t>& FreeSlots();
};

class Object {
public:
    Object() : _slot(ObjectRegistry::Acquire()), _generation(ObjectRegistry::Generation(_slot)) {}
    virtual ~Object() { ObjectRegistry::Release(_slot); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object has been destroyed (even while its memory still exists).
    bool IsAlive() const { return ObjectRegistry::Generation(_slot) == _generation; }
    uint32_t Slot() const { return _slot; }
    uint32_t GenerationId() const { return _generation; }
    // Unique for the run while the object lives.
    uint64_t InstanceId() const { return (uint64_t(_generation) << 32) | _slot; }

private:
    friend class Engine;
    void MarkDestroyed() { ObjectRegistry::MarkDestroyed(_slot); }

private:
    uint32_t _slot;
    uint32_t _generation;
};

// Presence test for anything that may point at an engine object: null and destroyed both count as absent.
inline bool IsAlive(const Object* o) {
    return o != nullptr && o->IsAlive();
}

}  // namespace engine
