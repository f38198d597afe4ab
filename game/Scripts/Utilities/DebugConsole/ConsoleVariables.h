#pragma once
// The integer variables the debug console offers for cheats. The console itself keeps only a getter
// and a setter per name, so each variable holds its own value (0 at start) and tells its handlers
// when a set changes it. One set lives per engine, registered with that engine's console when first
// used, and outlives every component that attaches to it.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace fendrel {

class ConsoleIntVariable {
public:
    explicit ConsoleIntVariable(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    int32_t Value() const { return _value; }
    // Runs the handlers with the new value when it differs from the current one.
    void Set(int32_t value);
    [[nodiscard]] engine::Subscription Attach(std::function<void(int32_t)> onChanged);
    size_t HandlerCount() const { return _changed.HandlerCount(); }

private:
    std::string _name;
    int32_t _value = 0;
    engine::Event<int32_t> _changed;
};

class ConsoleVariables final : public engine::IEngineService {
public:
    explicit ConsoleVariables(engine::Engine& engine);

    static ConsoleVariables& Of(engine::Engine& engine) { return engine.Service<ConsoleVariables>(); }

    ConsoleIntVariable Level{"Level"};
    ConsoleIntVariable Mission{"Mission"};
    ConsoleIntVariable Chapter{"Chapter"};
    ConsoleIntVariable Coins{"Coins"};
    ConsoleIntVariable Gems{"Gems"};
    ConsoleIntVariable PlaneUpgradeCards{"Plane Upgrade Cards"};
};

}  // namespace fendrel
