#pragma once
#include <string>
#include <vector>

namespace fendrel {

// Ids of the tutorials the player has passed, in the order they were passed.
struct TutorialProgressData {
    std::vector<std::string> PassedTutorialIds;
};

} // namespace fendrel
