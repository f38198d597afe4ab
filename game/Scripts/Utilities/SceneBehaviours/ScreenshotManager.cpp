/*
 * Requests a numbered screen capture when P is pressed or Capture is called directly.
 */
#include "game/Scripts/Utilities/SceneBehaviours/ScreenshotManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

namespace fendrel {

void ScreenshotManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
        Capture();
    }
}

void ScreenshotManager::Capture() {
    engine::RenderSystem* render = engine::Engine::Current().TryService<engine::RenderSystem>();
    // Returns before the counter moves, so a skipped capture leaves no gap in the file numbers.
    if (render == nullptr || !render->HasPixels()) {
        engine::Log::Info("Screenshot: there is nothing to capture without a renderer");
        return;
    }
    engine::ScreenCapture::CaptureScreenshot(NextFileName());
    // Raised after the name is built: the first capture uses screenshot_0.png and leaves the count
    // at 1.
    ++_count;
}

}  // namespace fendrel
