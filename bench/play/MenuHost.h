#pragma once
// A started game standing on its home screen, headless, for the menu benchmarks: the first start
// writes the save, `prepare` then changes the saved record, and the second start is the one
// measured, warmed for two seconds on the home screen. The save lives in a temporary folder.
// The host is the game without the app around it: no platform bridge polls the input service for
// the UI, so a tap meant for a view goes to the UI's event system (EventSystem::Tap), not through
// Input's injection, which nothing here passes on.
#include "bench/play/BackgroundWork.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace benchsupport {

inline constexpr float kMenuFrame = 1.0f / 60.0f;

inline engine::Container& Project(engine::Engine& engine) {
    return engine.Service<engine::ProjectContext>().GetContainer();
}

inline fendrel::UIManager* FindUIManager(engine::Engine& engine) {
    for (engine::GameObject* root : engine.ActiveScene()->GetRootGameObjects()) {
        if (auto* ui = root->GetComponentInChildren<fendrel::UIManager>(true)) {
            return ui;
        }
    }
    return nullptr;
}

inline bool HomeShown(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    if (machine == nullptr || dynamic_cast<fendrel::MainMenuState*>(machine->CurrentState()) == nullptr) {
        return false;
    }
    fendrel::UIManager* ui = FindUIManager(engine);
    auto* home = ui != nullptr ? dynamic_cast<fendrel::HomeScreen*>(ui->CurrentScreen()) : nullptr;
    return home != nullptr && home->GetGameObject().ActiveInHierarchy();
}

class MenuHost {
public:
    explicit MenuHost(const std::function<void(fendrel::PersistentData&)>& prepare) {
        std::random_device rd;
        _save = std::filesystem::temp_directory_path() / ("fendrel-bench-menu-" + std::to_string(rd()));
        engine::SaveFolder::SetOverride(_save);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        {
            engine::Engine first;
            if (!Start(first)) {
                return;
            }
            auto& saveLoad = Project(first).Resolve<fendrel::ISaveLoadService>();
            prepare(saveLoad.PersistentData());
            saveLoad.Save();
        }
        _engine = std::make_unique<engine::Engine>();
        if (!Start(*_engine)) {
            return;
        }
        for (int frames = 0; !HomeShown(*_engine) && frames < 1200; ++frames) {
            _engine->Frame(kMenuFrame);
        }
        if (!HomeShown(*_engine)) {
            _error = "the home screen did not come";
            return;
        }
        for (int i = 0; i < 120; ++i) {
            _engine->Frame(kMenuFrame);  // warm: the layouts settled and the displays placed
        }
        benchplay::SettleBackgroundWork([this] { _engine->Frame(kMenuFrame); });
    }
    ~MenuHost() {
        _engine.reset();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        engine::SaveFolder::SetOverride({});
        std::filesystem::remove_all(_save);
    }
    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;

    bool Ready() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    engine::Engine& Engine() { return *_engine; }

private:
    bool Start(engine::Engine& engine) {
        const content::StartResult start = content::GameHost::Start(engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            _error = start.message;
            return false;
        }
        for (int frames = 0; content::GameHost::CurrentGameStateMachine(engine) == nullptr && frames < 600;
             ++frames) {
            engine.Frame(kMenuFrame);
        }
        return true;
    }

    std::filesystem::path _save;
    std::unique_ptr<engine::Engine> _engine;
    std::string _error;
};

}  // namespace benchsupport
