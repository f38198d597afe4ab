// fendrel: the game. Opens a portrait window and runs until it is closed; --headless runs the same
// loop without window, GL or sound.
#include "apps/common/CommandLine.h"
#include "apps/common/PlatformBridge.h"
#include "content/GameHost.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

#include <cstdio>
#include <optional>

namespace {

// An empty second field makes an option a switch, so "--headless" takes no value and
// "--headless=1" is an error.
app::CommandLine MakeCommandLine() {
    return app::CommandLine(
        "fendrel",
        {
            {"--headless", "", "run without window, GL or sound (virtual clock, 1/60 s a frame)"},
            {"--frames", "N", "stop after N frames"},
            {"--save-dir", "DIR", "keep the save file and analytics in DIR"},
            {"--content", "DIR", "play the content in DIR (default: the content this build ships)"},
            {"--screenshot", "FILE", "write the last frame to FILE as PNG (needs --frames and a window)"},
            {"--log", "FILE", "also write the log to FILE"},
            {"--help", "", "show this help"},
        });
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cli = MakeCommandLine();
    if (!cli.Parse(argc, argv)) {
        std::fprintf(stderr, "fendrel: %s (see --help)\n", cli.Error().c_str());
        return 2;
    }
    if (cli.Has("--help")) {
        std::printf("%s", cli.Usage().c_str());
        return 0;
    }
    // -1 means that --frames was not given. The lower bound of 0 keeps the user from entering it,
    // so the two cases stay distinct.
    long long frames = -1;
    if (!cli.Int("--frames", 0, 1LL << 40, frames)) {
        std::fprintf(stderr, "fendrel: %s\n", cli.Error().c_str());
        return 2;
    }
    const std::optional<std::string> screenshot = cli.Value("--screenshot");
    // `frames <= 0` covers both a missing --frames (-1) and "--frames 0": neither has a last frame
    // to write.
    if (screenshot && (frames <= 0 || cli.Has("--headless"))) {
        std::fprintf(stderr,
                     "fendrel: --screenshot needs --frames N and a window (SDL_VIDEODRIVER=offscreen "
                     "gives one without a display)\n");
        return 2;
    }
    // Done before the engine is created, so that messages from start-up reach the file as well.
    if (auto log = cli.Value("--log"); log && !engine::Log::SetFile(*log)) {
        std::fprintf(stderr, "fendrel: cannot write the log file '%s'\n", log->c_str());
        return 2;
    }

    if (auto dir = cli.Value("--save-dir")) {
        // Value returns an empty string for "--save-dir=", which differs from the option being
        // absent.
        if (dir->empty()) {
            std::fprintf(stderr,
                         "fendrel: --save-dir needs a folder (an empty value would mean the shared "
                         "default one)\n");
            return 2;
        }
        engine::SaveFolder::SetOverride(*dir);
    }

    engine::Engine engine;
    engine::ApplicationOptions options;
    options.headless = cli.Has("--headless");
    options.frames = frames;
    // Only the headless run sets a fixed step. With a window the options keep their default
    // timing.
    if (options.headless) {
        options.fixedFrameDelta = 1.f / 60.f;
    }
    engine::Application application(engine, options);
    std::string error;
    if (!application.Open(error)) {
        // From here on failures exit with 1 or with the content's own code, while 2 is kept for
        // command-line errors.
        std::fprintf(stderr, "fendrel: %s\nfendrel: run with --headless where there is no display\n",
                     error.c_str());
        return 1;
    }
    if (options.headless) {
        engine::AudioSystem::Get().OpenSilent();
    } else {
        engine::AudioSystem::Get().OpenDevice();
    }
    // Declared after the application and engine, so it is destroyed before them on every return
    // below. Its destructor uses both.
    app::PlatformBridge bridge(application);
    if (!bridge.Connect(error)) {
        // Not fatal: Connect links the pointer and the UI before it tries GL, so the game can go
        // on without a picture.
        std::fprintf(stderr, "fendrel: %s; the game runs without drawing\n", error.c_str());
    }

    const std::string contentDir = cli.Value("--content").value_or(FENDREL_CONTENT_DIR);
    const content::StartResult start = content::GameHost::Start(engine, contentDir);
    // The content decides the exit code, which main passes on unchanged.
    if (!start.started) {
        return start.exitCode;  // the reason is in the log (stderr), once
    }
    application.Run([&](int64_t frame) {
        // Frames count from 0, so "--frames 120" captures during frame 119. `frames` is known to
        // be positive whenever a screenshot was asked for.
        if (screenshot && frame == frames - 1) {
            engine::ScreenCapture::CaptureScreenshot(*screenshot);  // written before this frame's swap
        }
    });
    engine::AudioClipRegistry::CancelBackgroundMakes();  // the exit need not wait for music
    engine::Log::Info("Ran {} frames", application.FramesRun());
    // The file can be missing for two reasons. The window may be closed early, for example after
    // 50 of 120 frames, so that the callback never sees frame 119; or the capture was requested
    // but writing it failed.
    if (screenshot &&
        (application.FramesRun() < frames || engine::RenderSystem::Current().FailedScreenshots() > 0)) {
        std::fprintf(stderr, "fendrel: the screenshot '%s' was not written\n", screenshot->c_str());
        return 1;
    }
    return 0;
}
