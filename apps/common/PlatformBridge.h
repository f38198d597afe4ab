#pragma once
// Connects the engine's modules the way the app runs them: the renderer to the window (GL) or to
// nothing (headless), the UI to the screen size, the safe area and the pointer, and the debug
// console to the window's events. Both executables and the end-to-end tests use it, so the game
// runs the same way everywhere.
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <string>

namespace app {

class PlatformBridge final : public engine::IEngineSystem, public engine::ui::IPointerSource {
public:
    explicit PlatformBridge(engine::Application& application);
    ~PlatformBridge() override;

    // After Application::Open. False with `error` when the window's GL cannot drive the renderer.
    bool Connect(std::string& error);

    void OnPhase(engine::EnginePhase phase) override;
    void PollPointer(engine::ui::EventSystem& events) override;

private:
    void SyncScreen();

    engine::Application& _application;
    engine::Engine& _engine;
    std::unique_ptr<engine::ISdlEventHandler> _console;
    int _width = 0;
    int _height = 0;
};

}  // namespace app
