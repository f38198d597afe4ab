#pragma once
// Ref<T>: a generation-checked weak handle to an engine object. It reads absent once the object is
// destroyed, so holders never touch freed memory. T may be an interface that some component
// implements; the handle then tracks the component that implements it.
#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Assign(ptr); }
    Ref(T& obj) { Assign(&obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    T* Get() const {
        if (_ptr == nullptr || ObjectRegistry::Generation(_slot) != _generation) {
            return nullptr;
        }
        return _ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _ptr = nullptr; }

    // Two refs are equal when they name the same live-or-dead object (absent equals null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    void Assign(T* ptr) {
        const Object* obj = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = ptr;
        } else {
            obj = ptr ? dynamic_cast<const Object*>(ptr) : nullptr;
        }
        if (obj == nullptr || !obj->IsAlive()) {
            _ptr = nullptr;
            return;
        }
        _ptr = ptr;
        _slot = obj->Slot();
        _generation = obj->GenerationId();
    }

    T* _ptr = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
