#pragma once
// The one guard around callbacks into code the engine does not own (a component's lifecycle, a
// tween's callback): an exception thrown there becomes an error in the log and the caller goes on,
// so one faulty callback cannot stop the frame for every other object.
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace engine {

// `describe()` names the callback for the log ("A tween callback"); it runs only after a throw.
template <class F, class Describe>
void GuardedCall(F&& f, Describe&& describe) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        Log::Error("{} threw: {}", describe(), e.what());
    } catch (...) {
        Log::Error("{} threw a non-standard exception", describe());
    }
}

// A component's callback, logged as "<what> of a component on '<object>'".
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    GuardedCall(std::forward<F>(f),
                [&] { return std::string(what) + " of a component on '" + c.Name() + "'"; });
}

}  // namespace engine
