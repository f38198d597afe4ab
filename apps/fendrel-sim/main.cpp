// fendrel-sim: the headless driver of tests and benchmarks. Fixed time step, virtual clock, scripted
// input; prints one summary line at the end.
#include "apps/common/CommandLine.h"
#include "apps/common/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"

#include <chrono>
#include <cstdio>

namespace {

app::CommandLine MakeCommandLine() {
    return app::CommandLine("fendrel-sim", {
        {"--frames", "N", "frames to run (default 600)"},
        {"--dt", "S", "seconds a frame advances (default 1/60)"},
        {"--seed", "N", "seed of the random generator (default 1)"},
        {"--save-dir", "DIR", "keep the save file and analytics in DIR"},
        {"--input", "FILE", "scripted input, one event a line"},
        {"--log", "FILE", "also write the log to FILE"},
        {"--help", "", "show this help"},
    });
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "fendrel-sim: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cli = MakeCommandLine();
    if (!cli.Parse(argc, argv)) {
        return Fail(cli.Error() + " (see --help)");
    }
    if (cli.Has("--help")) {
        std::printf("%s", cli.Usage().c_str());
        return 0;
    }
    long long frames = 600;
    long long seed = 1;
    double dt = 1.0 / 60.0;
    if (!cli.Int("--frames", 0, 1LL << 40, frames) || !cli.Int("--seed", 0, 0xffffffffLL, seed) ||
        !cli.Float("--dt", 1e-4, 1.0, dt)) {
        return Fail(cli.Error());
    }
    app::InputScript script;
    if (auto path = cli.Value("--input")) {
        std::string error;
        if (!app::InputScript::Load(*path, script, error)) {
            return Fail(error);
        }
    }
    if (auto log = cli.Value("--log"); log && !engine::Log::SetFile(*log)) {
        return Fail("cannot write the log file '" + *log + "'");
    }

    if (auto dir = cli.Value("--save-dir")) {
        engine::SaveFolder::SetOverride(*dir);
    }
    engine::DefaultRandom().InitState(static_cast<uint32_t>(seed));

    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0;
    int64_t ran = 0;
    {
        engine::Engine engine;
        engine::ApplicationOptions options;
        options.headless = true;
        options.frames = frames;
        options.fixedFrameDelta = static_cast<float>(dt);
        engine::Application application(engine, options);
        std::string error;
        application.Open(error);
        engine::AudioSystem::Get().OpenSilent();
        size_t cursor = 0;
        application.Run([&](int64_t frame) { script.Apply(frame, cursor); });
        ran = application.FramesRun();
        simulated = application.SimulatedSeconds();
    }
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("fendrel-sim: %lld frames, %.3f simulated s, %.1f wall ms\n", static_cast<long long>(ran), simulated,
                wallMs);
    return 0;
}
