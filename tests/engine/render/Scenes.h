#pragma once
// Small scenes drawn by the golden-image tests and, headless, by the null-backend tests: each
// builds its objects in the current engine's active scene.
#include <string>
#include <vector>

namespace rendertest {

struct SceneCase {
    std::string name;
    void (*build)();
    int frames;
};

// Primitives under a sun and a sky; a transparent pane over opaque boxes; a render texture on a
// quad; particles from a fixed seed; world text; 2-D canvas drawing with a scissor and masks.
const std::vector<SceneCase>& Scenes();

}  // namespace rendertest
