// fendrel-sim: the headless driver of tests and benchmarks. Fixed time step, virtual clock, scripted
// input; prints one summary line at the end.
#include "apps/common/CommandLine.h"
#include "apps/common/InputScript.h"
#include "apps/common/PlatformBridge.h"
#include "content/GameHost.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/console/DebugConsole.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The names include their dashes and must match the strings main passes to Has, Value, Int and
// Float: a read with a misspelt name looks like an option that was not given.
app::CommandLine MakeCommandLine() {
    return app::CommandLine(
        "fendrel-sim",
        {
            {"--frames", "N", "frames to run (default 600)"},
            {"--dt", "S", "seconds a frame advances (default 1/60)"},
            {"--seed", "N", "seed of the random generator (default 1)"},
            {"--save-dir", "DIR", "keep the save file and analytics in DIR"},
            {"--content", "DIR", "play the content in DIR (default: the content this build ships)"},
            {"--input", "FILE", "scripted input, one event a line"},
            {"--screenshot-at", "FRAME:FILE",
             "write frame FRAME (from 0) to FILE as PNG; repeatable (needs offscreen GL)"},
            {"--log", "FILE", "also write the log to FILE"},
            {"--help", "", "show this help"},
        });
}

// Returns the exit code so that main can print and leave in one statement. 2 stands for a run that
// could not be set up or a script that failed, while missing screenshots give 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "fendrel-sim: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cli = MakeCommandLine();
    if (!cli.Parse(argc, argv)) {
        return Fail(cli.Error() + " (see --help)");
    }
    // Checked after Parse, so a wrong option is reported even when --help is present.
    if (cli.Has("--help")) {
        std::printf("%s", cli.Usage().c_str());
        return 0;
    }
    // These are the defaults, since Int and Float leave the variable untouched when its option is
    // absent.
    long long frames = 600;
    long long seed = 1;
    double dt = 1.0 / 60.0;
    // The seed's upper bound is the largest 32-bit value, which keeps the cast to uint32_t further
    // down lossless. Evaluation stops at the first failure, so Error() belongs to that option.
    if (!cli.Int("--frames", 0, 1LL << 40, frames) || !cli.Int("--seed", 0, 0xffffffffLL, seed) ||
        !cli.Float("--dt", 1e-4, 1.0, dt)) {
        return Fail(cli.Error());
    }
    // Stays empty without --input, and Apply then has nothing to do. Loading before the engine
    // exists makes a malformed script fail early.
    app::InputScript script;
    if (auto path = cli.Value("--input")) {
        std::string error;
        if (!app::InputScript::Load(*path, script, error)) {
            return Fail(error);
        }
    }
    // Screenshots in frame order; the option may be given once for each frame to capture.
    std::vector<std::pair<long long, std::string>> shots;
    for (const std::string& shot : cli.Values("--screenshot-at")) {
        // Splits at the first colon, so "120:menu.png" gives frame 120 and "menu.png", and further
        // colons belong to the file name.
        const auto colon = shot.find(':');
        const std::string frameText = shot.substr(0, colon);
        char* end = nullptr;
        const long long shotFrame = std::strtoll(frameText.c_str(), &end, 10);
        // The npos test must come first: `colon + 1` would wrap to 0 without a colon.
        if (colon == std::string::npos || frameText.empty() || *end != '\0' || shotFrame < 0 ||
            colon + 1 >= shot.size()) {
            return Fail("--screenshot-at takes FRAME:FILE, e.g. 120:menu.png (got '" + shot + "')");
        }
        // Frames count from 0, so with 600 frames the last valid one is 599. A number too large
        // for strtoll comes back as the largest long long and is refused here too.
        if (shotFrame >= frames) {
            return Fail("--screenshot-at frame " + std::to_string(shotFrame) +
                        " is past the last frame of the run");
        }
        shots.emplace_back(shotFrame, shot.substr(colon + 1));
    }
    // The frame callback walks this list forward once and compares only the next entry, so an
    // entry out of order would block those behind it.
    std::stable_sort(shots.begin(), shots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (auto log = cli.Value("--log"); log && !engine::Log::SetFile(*log)) {
        return Fail("cannot write the log file '" + *log + "'");
    }

    if (auto dir = cli.Value("--save-dir")) {
        if (dir->empty()) {
            return Fail("--save-dir needs a folder (an empty value would mean the shared default one)");
        }
        engine::SaveFolder::SetOverride(*dir);
    }
    // Seeded before the content starts, so that random numbers drawn during start-up also follow
    // from --seed.
    engine::DefaultRandom().InitState(static_cast<uint32_t>(seed));

    const std::string contentDir = cli.Value("--content").value_or(FENDREL_CONTENT_DIR);

    // Taken before the engine is built and read again after the block below has closed, so the
    // wall time covers start-up, the run and teardown.
    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0;
    int64_t ran = 0;
    {
        // Locals are destroyed in reverse order at the end of this block: the bridge first, while
        // the application and engine it refers to still exist. The results needed afterwards are
        // copied to `ran` and `simulated`.
        engine::Engine engine;
        engine::ApplicationOptions options;
        // A screenshot needs pixels: a hidden window on offscreen GL, still on the virtual clock.
        options.headless = shots.empty();
        options.window.visible = false;
        options.window.vsync = false;
        options.frames = frames;
        options.fixedFrameDelta = static_cast<float>(dt);
        engine::Application application(engine, options);
        std::string error;
        if (!application.Open(error)) {
            return Fail(error);
        }
        engine::AudioSystem::Get().OpenSilent();
        app::PlatformBridge bridge(application);
        if (!bridge.Connect(error)) {
            return Fail(error);
        }
        const content::StartResult start = content::GameHost::Start(engine, contentDir);
        if (!start.started) {
            return start.exitCode;  // the reason is in the log (stderr), once
        }
        // Both positions live outside the callback and are captured by reference, so they carry
        // over from frame to frame.
        size_t cursor = 0;
        size_t nextShot = 0;
        std::string scriptError;
        engine::DebugConsole& console = engine.Service<engine::DebugConsole>();
        application.Run([&](int64_t frame) {
            // Script events go in before the screenshot requests of the same frame. On failure the
            // text left in scriptError is what turns the aborted run into an error exit after Run
            // returns.
            if (!script.Apply(frame, cursor, console, scriptError)) {
                application.Abort();
                return;
            }
            // A loop, because several files may be asked for at the same frame.
            for (; nextShot < shots.size() && shots[nextShot].first == frame; ++nextShot) {
                engine::ScreenCapture::CaptureScreenshot(shots[nextShot].second);
            }
        });
        engine::AudioClipRegistry::CancelBackgroundMakes();  // the exit need not wait for music
        if (!scriptError.empty()) {
            return Fail(scriptError);
        }
        ran = application.FramesRun();
        simulated = application.SimulatedSeconds();
        // nextShot counts the captures requested so far, so a remainder means that the run stopped
        // before reaching their frame. Only the first of them is named.
        if (nextShot < shots.size()) {
            std::fprintf(stderr, "fendrel-sim: the screenshot '%s' was not written (the run ended first)\n",
                         shots[nextShot].second.c_str());
            return 1;
        }
        // Covers captures that were requested in time but failed to be written. The count is read
        // inside the block, while the engine still exists.
        if (const size_t failed = engine::RenderSystem::Current().FailedScreenshots(); failed > 0) {
            std::fprintf(stderr, "fendrel-sim: %zu screenshot(s) could not be written (the log names them)\n",
                         failed);
            return 1;
        }
    }
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("fendrel-sim: %lld frames, %.3f simulated s, %.1f wall ms\n", static_cast<long long>(ran),
                simulated, wallMs);
    return 0;
}
