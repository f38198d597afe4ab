#pragma once
// InlineFunction<R(Args...), N>: a move-only callable that keeps closures of up to N bytes inside
// itself, so a pooled owner (a tween slot) can take a new callback every time it is reused
// without touching the heap. A larger closure still works: it is put on the heap once, at
// assignment, never while it is being called.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t N = 48>
class InlineFunction;

template <class R, class... Args, size_t N>
class InlineFunction<R(Args...), N> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    template <class F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Fn&, Args...>, "the callable does not fit this signature");
        Reset();
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (f == nullptr) {
                return;
            }
        }
        if constexpr (sizeof(Fn) <= N && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(f));
            _ops = &InlineOps<Fn>::ops;
        } else {
            ::new (static_cast<void*>(_storage)) Fn*(new Fn(std::forward<F>(f)));
            _ops = &HeapOps<Fn>::ops;
        }
    }

    void Reset() {
        if (_ops != nullptr) {
            const Ops* ops = _ops;
            _ops = nullptr;
            ops->destroy(_storage);
        }
    }

    explicit operator bool() const { return _ops != nullptr; }
    // Whether the closure lives on the heap (it was bigger than N bytes).
    bool OnHeap() const { return _ops != nullptr && _ops->heap; }

    R operator()(Args... args) const {
        return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*destroy)(void*);
        void (*move)(void* from, void* to);
        bool heap;
    };
    template <class Fn>
    struct InlineOps {
        static R Call(void* p, Args&&... args) { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); }
        static void Destroy(void* p) { static_cast<Fn*>(p)->~Fn(); }
        static void Move(void* from, void* to) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        }
        static constexpr Ops ops{&Call, &Destroy, &Move, false};
    };
    template <class Fn>
    struct HeapOps {
        static R Call(void* p, Args&&... args) {
            return (**static_cast<Fn**>(p))(std::forward<Args>(args)...);
        }
        static void Destroy(void* p) { delete *static_cast<Fn**>(p); }
        static void Move(void* from, void* to) { ::new (to) Fn*(*static_cast<Fn**>(from)); }
        static constexpr Ops ops{&Call, &Destroy, &Move, true};
    };

    void MoveFrom(InlineFunction& other) {
        if (other._ops != nullptr) {
            other._ops->move(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char _storage[N < sizeof(void*) ? sizeof(void*) : N];
    const Ops* _ops = nullptr;
};

}  // namespace engine
