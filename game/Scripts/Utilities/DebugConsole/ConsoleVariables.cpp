/*
 * Registers six integer variables with the debug console, whose setter calls reach the attached
 * handlers through Set.
 */
#include "game/Scripts/Utilities/DebugConsole/ConsoleVariables.h"

#include "engine/platform/console/DebugConsole.h"

namespace fendrel {

void ConsoleIntVariable::Set(int32_t value) {
    if (value == _value) {
        return;
    }
    // Stored before the handlers run, so they read the new value from Value().
    _value = value;
    _changed.Invoke(value);
}

engine::Subscription ConsoleIntVariable::Attach(std::function<void(int32_t)> onChanged) {
    return _changed.Subscribe(std::move(onChanged));
}

ConsoleVariables::ConsoleVariables(engine::Engine& engine) {
    engine::DebugConsole& console = engine.Service<engine::DebugConsole>();
    // The console's callbacks keep these member addresses, so this object must neither move nor
    // die before them.
    for (ConsoleIntVariable* variable : {&Level, &Mission, &Chapter, &Coins, &Gems, &PlaneUpgradeCards}) {
        console.AddInt(
            variable->Name(), [variable] { return variable->Value(); },
            [variable](int value) { variable->Set(value); });
    }
}

}  // namespace fendrel
