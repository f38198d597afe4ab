#pragma once
#include "engine/assets/FieldVisitor.h"

#include <string>
#include <vector>

namespace fendrel {

// Ids of the tutorials the player has passed, in the order they were passed.
struct TutorialProgressData {
    std::vector<std::string> PassedTutorialIds;

    ENGINE_SETTINGS_FIELDS(TutorialProgressData, PassedTutorialIds)
};

}  // namespace fendrel
