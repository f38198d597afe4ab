#pragma once
// The real game in a test: a fresh engine with the save folder in a temporary folder, started
// through the same host as the app, run frame by frame on the virtual clock.
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

namespace playtest {

using fendreltest::kShippedContent;
constexpr float kFrame = 1.0f / 60.0f;

using fendreltest::TempFolder;

inline std::string ReadFile(const std::filesystem::path& path) {
    return TempFolder::ReadFile(path);
}

// One run of the game: made fresh, started, run, torn down with its engine.
class GameRun {
public:
    GameRun(const std::filesystem::path& saveFolder,
            const std::filesystem::path& contentDir = kShippedContent) {
        engine::SaveFolder::SetOverride(saveFolder);
        _engine = std::make_unique<engine::Engine>();
        start = content::GameHost::Start(*_engine, contentDir.string());
    }
    ~GameRun() {
        _engine.reset();
        engine::SaveFolder::SetOverride({});
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::Container& Project() { return _engine->Service<engine::ProjectContext>().GetContainer(); }
    fendrel::GameStateMachine* Machine() { return content::GameHost::CurrentGameStateMachine(*_engine); }

    template <class TState>
    bool In() {
        fendrel::GameStateMachine* machine = Machine();
        return machine != nullptr && dynamic_cast<TState*>(machine->CurrentState()) != nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Frame() {
        _engine->Frame(kFrame);
        ++framesRun;
    }
    // Frames until `done` holds; false if it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    content::StartResult start;
    int framesRun = 0;

private:
    std::unique_ptr<engine::Engine> _engine;
};

// The bootstrapper of the loaded "Game" scene, or null.
inline fendrel::GameBootstrapper* FindBootstrapper(engine::Engine& engine) {
    engine::Scene* scene = engine.FindScene("Game");
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (auto* bootstrapper = root->GetComponent<fendrel::GameBootstrapper>()) {
            return bootstrapper;
        }
    }
    return nullptr;
}

// The position of the first log line holding `fragment`, or -1.
inline int LineOf(const engine::LogCapture& log, const std::string& fragment) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(fragment) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace playtest
