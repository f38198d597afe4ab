#pragma once
// A game flying a layout of the real composition, headless, for the flight benchmarks: a save of
// its own in a temporary folder (a fresh one for the tutorial, else one past the intro tutorial
// standing at the counters that reach the layout), the main menu's Play pressed by the bot, and
// its finger down on the joystick, resting there for a frame before it drags as a player's does:
// a drag in the frame it lands in would put the joystick's centre where the drag went. The save
// goes with the game.
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace benchplay {

inline constexpr float kFlightFrame = 1.0f / 60.0f;

// In the gameplay state with the level neither won nor lost yet.
inline bool Flying(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    auto* gameplay =
        machine != nullptr ? dynamic_cast<fendrel::GameplayState*>(machine->CurrentState()) : nullptr;
    return gameplay != nullptr && !gameplay->GameWon() && !gameplay->GameLost();
}

// The bot's finger x at frame n: a sweep across the joystick's range and back every 2 s.
inline float SweepX(long long frame) {
    return 0.5f + 0.25f * std::sin(static_cast<float>(frame) * kFlightFrame * 3.1415927f);
}

// The game thread's CPU time: the process's would also count the music being made on a worker
// thread, which the kernel books to the process a 4 ms tick at a time, into whichever frame the
// tick lands in.
inline double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A save past the intro tutorial standing at the counters that reach the layout of `level`.
inline void WriteSave(const std::filesystem::path& folder, int64_t level) {
    std::filesystem::create_directories(folder);
    const int64_t chapter = level <= 7 ? 1 : 2;
    const int64_t mission = level <= 7 ? level + 1 : level - 6;
    std::ofstream(folder / "save.json")
        << R"({"SKPD":{"ProgressData":{"Chapter":)" << chapter << R"(,"GlobalLevel":)" << level
        << R"(,"Mission":)" << mission
        << R"(},"TutorialProgressData":{"PassedTutorialIds":["gameplay_intro_tutorial"]}},"SKV":"1.0.0"})";
}

// The main menu of a returning player waits for Play: the bot presses it.
inline void PressPlayInTheMainMenu(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    auto* menu =
        machine != nullptr ? dynamic_cast<fendrel::MainMenuState*>(machine->CurrentState()) : nullptr;
    if (menu != nullptr && !menu->GameplayRequired() &&
        content::GameHost::FindInGameScene<fendrel::Environment>(engine) != nullptr) {
        menu->PlayPressed();
    }
}

// Started and flying the layout of `level` (0: the tutorial from a fresh save), or an error.
class LevelFlight {
public:
    LevelFlight(const std::string& name, int64_t level) {
        std::random_device rd;
        _save =
            std::filesystem::temp_directory_path() / ("fendrel-bench-" + name + "-" + std::to_string(rd()));
        if (level > 0) {
            WriteSave(_save, level);
        }
        engine::SaveFolder::SetOverride(_save);
        _engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*_engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            _error = start.message;
            return;
        }
        for (int frames = 0; !benchplay::Flying(*_engine) && frames < 1200; ++frames) {
            PressPlayInTheMainMenu(*_engine);
            _engine->Frame(kFlightFrame);
        }
        if (!benchplay::Flying(*_engine)) {
            _error = "the flight never started";
            return;
        }
        _player = content::GameHost::FindInGameScene<fendrel::Player>(*_engine);
        if (_player == nullptr) {
            _error = "the flight has no aircraft";
            return;
        }
        engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
        _fingerDown = true;
        _engine->Frame(kFlightFrame);
    }
    LevelFlight(const LevelFlight&) = delete;
    LevelFlight& operator=(const LevelFlight&) = delete;
    ~LevelFlight() {
        if (_fingerDown) {
            engine::Input::InjectPointerUpNormalized({0.5f, 0.2f});
        }
        _engine.reset();
        engine::SaveFolder::SetOverride({});
        std::filesystem::remove_all(_save);
    }

    // Empty while the game started and its flight began.
    const std::string& Error() const { return _error; }
    engine::Engine& Engine() { return *_engine; }
    fendrel::Player& Player() { return *_player; }
    bool Flying() { return benchplay::Flying(*_engine); }
    void Frame() { _engine->Frame(kFlightFrame); }

    // The finger moved along the sweep, for the next frame.
    void Sweep() { engine::Input::InjectPointerMoveNormalized({SweepX(_frame++), 0.2f}); }
    // The finger dragged toward the lane at `x`, all the way (the joystick's range) from 3 u off
    // it, for the next frame: from the centre the aircraft is in a side lane within a second.
    void SteerTo(float x) {
        const float deflection = std::clamp((x - _player->Position().x) / 3.0f, -1.0f, 1.0f);
        engine::Input::InjectPointerMoveNormalized({0.5f + 0.2f * deflection, 0.2f});
    }

private:
    std::filesystem::path _save;
    std::unique_ptr<engine::Engine> _engine;
    std::string _error;
    fendrel::Player* _player = nullptr;
    long long _frame = 0;
    bool _fingerDown = false;
};

}  // namespace benchplay
