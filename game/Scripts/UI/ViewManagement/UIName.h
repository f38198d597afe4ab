#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace fendrel {

// The views that are loaded from the catalogue by class: a view class is found here by its class
// name without namespace.
enum class UIName : int32_t {
    LoadingScreen = 0,
    HomeScreen = 1,
    AircraftScreen = 2,
    AircraftOverviewScreen = 3,
    GameModeScreen = 4,
};
ENGINE_ENUM_NAMES(UIName, LoadingScreen, HomeScreen, AircraftScreen, AircraftOverviewScreen, GameModeScreen)

std::optional<UIName> ParseUIName(std::string_view name);

}  // namespace fendrel
