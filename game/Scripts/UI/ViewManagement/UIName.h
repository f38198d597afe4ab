#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace fendrel {

// The views that are loaded from the catalogue by class: a view class is found here by its class
// name without namespace.
enum class UIName : int32_t {
    LoadingScreen = 0,
    HomeScreen = 1,
    AircraftScreen = 2,
    AircraftOverviewScreen = 3,
    GameModeScreen = 4,
    SkillScreen = 5,
    AircraftOverviewPopUp = 6,
    SkillOverviewPopUp = 7,
    PitStopScreen = 8,
};
ENGINE_ENUM_NAMES(UIName, LoadingScreen, HomeScreen, AircraftScreen, AircraftOverviewScreen, GameModeScreen,
                  SkillScreen, AircraftOverviewPopUp, SkillOverviewPopUp, PitStopScreen)

std::optional<UIName> ParseUIName(std::string_view name);
// The name's text ("LoadingScreen"); the number for a value without one.
std::string UINameText(UIName name);
// A view class's name as its UIName reads: the class name without namespace.
std::string BareClassName(const std::type_info& type);

}  // namespace fendrel
