#pragma once
// Screenshots: CaptureScreenshot queues a PNG of the screen, written at the end of the current
// frame's render (after the UI and overlays), as the app's P key and its --screenshot run want.
// Headless (null renderer) there are no pixels: the request fails with an error. Failures are
// counted (RenderSystem::FailedScreenshots) so that a run asked for a screenshot can fail too.
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);

    // PNG files store the top row first; Image holds the bottom row first.
    static bool WritePng(const std::string& path, const Image& image, std::string& error);
    static bool ReadPng(const std::string& path, Image& out, std::string& error);
};

}  // namespace engine
