// fendrel: the game. Opens a portrait window and runs until it is closed; --headless runs the same
// loop without window, GL or sound.
#include "apps/common/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"

#include <cstdio>

namespace {

app::CommandLine MakeCommandLine() {
    return app::CommandLine("fendrel", {
        {"--headless", "", "run without window, GL or sound (virtual clock, 1/60 s a frame)"},
        {"--frames", "N", "stop after N frames"},
        {"--save-dir", "DIR", "keep the save file and analytics in DIR"},
        {"--log", "FILE", "also write the log to FILE"},
        {"--help", "", "show this help"},
    });
}

} // namespace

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
    long long frames = -1;
    if (!cli.Int("--frames", 0, 1LL << 40, frames)) {
        std::fprintf(stderr, "fendrel: %s\n", cli.Error().c_str());
        return 2;
    }
    if (auto log = cli.Value("--log"); log && !engine::Log::SetFile(*log)) {
        std::fprintf(stderr, "fendrel: cannot write the log file '%s'\n", log->c_str());
        return 2;
    }

    if (auto dir = cli.Value("--save-dir")) {
        engine::SaveFolder::SetOverride(*dir);
    }

    engine::Engine engine;
    engine::ApplicationOptions options;
    options.headless = cli.Has("--headless");
    options.frames = frames;
    if (options.headless) {
        options.fixedFrameDelta = 1.f / 60.f;
    }
    engine::Application application(engine, options);
    std::string error;
    if (!application.Open(error)) {
        std::fprintf(stderr, "fendrel: %s\nfendrel: run with --headless where there is no display\n", error.c_str());
        return 1;
    }
    if (options.headless) {
        engine::AudioSystem::Get().OpenSilent();
    } else {
        engine::AudioSystem::Get().OpenDevice();
    }
    application.Run();
    engine::Log::Info("Ran {} frames", application.FramesRun());
    return 0;
}
