#pragma once
// SignalBus: typed, synchronous broadcast of signals (plain structs) between objects that do not
// know each other. A signal type is declared once (by an installer); subscribers hear every Fire in
// subscription order, with the Event dispatch rules (see engine/core/Event.h).
//
//   bus.DeclareSignal<StartLevelSignal>();
//   _started = bus.Subscribe<StartLevelSignal>([this] { OnStart(); });   // or (const StartLevelSignal&)
//   bus.Fire<StartLevelSignal>();
//   bus.TryUnsubscribe<StartLevelSignal>(_started);
//
// Firing or subscribing to a signal that was never declared is a mistake in the composition: it
// logs an error naming the type and does nothing.
#include "engine/core/Event.h"
#include "engine/di/Container.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Binds one bus in the container (as SignalBus).
    static void Install(Container& container) { container.Bind<SignalBus>().To<SignalBus>().AsSingle(); }

    template <class T>
    void DeclareSignal() {
        auto& slot = _signals[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<Signal<T>>();
        }
    }
    template <class T>
    bool IsDeclared() const {
        return _signals.find(std::type_index(typeid(T))) != _signals.end();
    }

    // The handler takes the signal (const T&) or nothing. Keep the subscription: dropping it
    // unsubscribes.
    template <class T, class F>
    [[nodiscard]] Subscription Subscribe(F&& handler) {
        Signal<T>* signal = Find<T>();
        if (signal == nullptr) {
            ReportUndeclared("Subscribed to", typeid(T));
            return {};
        }
        if constexpr (std::is_invocable_v<F, const T&>) {
            return signal->event.Subscribe(std::forward<F>(handler));
        } else {
            static_assert(std::is_invocable_v<F>, "A signal handler takes (const T&) or nothing");
            return signal->event.Subscribe([h = std::forward<F>(handler)](const T&) mutable { h(); });
        }
    }

    // True when the subscription was one of T's and still active.
    template <class T>
    bool TryUnsubscribe(Subscription& subscription) {
        Signal<T>* signal = Find<T>();
        return signal != nullptr && signal->event.Unsubscribe(subscription);
    }

    template <class T>
    void Fire(const T& value) {
        Signal<T>* signal = Find<T>();
        if (signal == nullptr) {
            ReportUndeclared("Fired", typeid(T));
            return;
        }
        signal->event.Invoke(value);
    }
    template <class T>
    void Fire() {
        Fire<T>(T{});
    }

    template <class T>
    size_t SubscriberCount() const {
        auto it = _signals.find(std::type_index(typeid(T)));
        return it == _signals.end() ? 0 : static_cast<Signal<T>&>(*it->second).event.HandlerCount();
    }

private:
    struct SignalBase {
        virtual ~SignalBase() = default;
    };
    template <class T>
    struct Signal final : SignalBase {
        Event<const T&> event;
    };

    template <class T>
    Signal<T>* Find() {
        auto it = _signals.find(std::type_index(typeid(T)));
        return it == _signals.end() ? nullptr : static_cast<Signal<T>*>(it->second.get());
    }
    static void ReportUndeclared(const char* what, const std::type_info& type);

    std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> _signals;
};

}  // namespace engine
