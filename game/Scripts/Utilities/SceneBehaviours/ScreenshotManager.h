#pragma once
// P captures the screen to "screenshot_<n>.png" in the working directory, n counting from 0 each
// run (so a new run overwrites the previous run's first files).
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace fendrel {

class ScreenshotManager final : public engine::Component {
public:
    int32_t Count() const { return _count; }
    // The file the next capture writes.
    std::string NextFileName() const { return "screenshot_" + std::to_string(_count) + ".png"; }
    void Capture();

protected:
    void Update() override;

private:
    int32_t _count = 0;
};

}  // namespace fendrel
