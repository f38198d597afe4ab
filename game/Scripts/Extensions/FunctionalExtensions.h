#pragma once
// Fluent helpers that apply an action to a value and hand the value back, so that calls chain.
// An absent action (an empty function) is skipped; the condition is still evaluated first.
#include <functional>
#include <type_traits>

namespace fendrel {

class FunctionalExtensions {
public:
    template <class T>
    using Action = std::function<void(T&)>;

    template <class T>
    static T& With(T& value, const Action<std::type_identity_t<T>>& set) {
        set(value);
        return value;
    }

    // `when` is a bool, a condition without arguments or a condition on the value.
    template <class T, class TWhen>
    static T& With(T& value, const Action<std::type_identity_t<T>>& apply, TWhen&& when) {
        bool holds;
        if constexpr (std::is_convertible_v<TWhen, bool> && !std::is_invocable_v<TWhen>) {
            holds = static_cast<bool>(when);
        } else if constexpr (std::is_invocable_r_v<bool, TWhen>) {
            holds = when();
        } else {
            holds = when(value);
        }
        if (apply && holds) {
            apply(value);
        }
        return value;
    }

    template <class T>
    static T& Do(T& value, const Action<std::type_identity_t<T>>& action, bool when) {
        if (action && when) {
            action(value);
        }
        return value;
    }
};

}  // namespace fendrel
