#pragma once
// The seam between a program and the real game: the app, the simulator, the end-to-end tests and
// the benchmarks all start the game through here, with the same content and composition.
//
// Start, in this order:
//   1. registers the content code (content::RegisterAll);
//   2. checks the content folder with the content validator and refuses to start on any problem,
//      naming the file, the field and the rule;
//   3. opens the folder in the engine's asset service;
//   4. fixes the frame rate and quality tier, before the first scene;
//   5. asks for the "Boot" scene, whose load builds the project context first.
// The game then runs frame by frame: the boot scene waits for the publisher SDK and loads the
// "Game" scene behind the loading screen, which runs the game state machine to the main menu.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string>

namespace fendrel {
class GameStateMachine;
}

namespace content {

struct StartResult {
    // What a program exits with when the game cannot start: 3 for content that cannot be used.
    static constexpr int kInvalidContentExitCode = 3;

    bool started = false;
    int exitCode = 0;
    std::string message;  // why it did not start (one problem a line)
};

class GameHost {
public:
    // Needs a current engine. Runs steps 1 to 5; the scene itself is built at the end of the frame.
    static StartResult Start(engine::Engine& engine, const std::string& contentDir);

    // The game state machine of the loaded "Game" scene, or null while there is none.
    static fendrel::GameStateMachine* CurrentGameStateMachine(engine::Engine& engine);

    // The first T of the loaded "Game" scene (inactive objects included), or null.
    template <class T>
    static T* FindInGameScene(engine::Engine& engine) {
        engine::Scene* scene = engine.FindScene("Game");
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace content
