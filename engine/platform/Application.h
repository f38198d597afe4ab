#pragma once
// The application loop: owns the window (unless headless), pumps platform events in the Input
// phase, measures real frame time (or advances a virtual clock by a fixed step), and turns closing
// the window, the end of --frames, SIGINT, SIGTERM and SIGHUP into the phone-like shutdown: pause, then
// focus loss, then quit, so that progress is saved.
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

// Receives every SDL event the loop pumps (input, debug console).
class ISdlEventHandler {
public:
    virtual ~ISdlEventHandler() = default;
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

struct ApplicationOptions {
    bool headless = false;
    int64_t frames = -1;        // stop after this many frames; -1 runs until quit
    float fixedFrameDelta = 0;  // > 0: every frame advances time by exactly this (virtual clock)
    WindowOptions window;
};

class Application final : public IEngineSystem {
public:
    Application(Engine& engine, ApplicationOptions options);
    ~Application() override;

    // Opens the window unless headless. False with `error` set when the window cannot be made.
    bool Open(std::string& error);
    // Runs frames until quit. `beforeFrame` runs ahead of each frame with its index (from 0).
    void Run(const std::function<void(int64_t frame)>& beforeFrame = {});
    // Runs the shutdown messages now (Run does this when it ends).
    void Shutdown();

    Window* GetWindow() const { return _window.get(); }
    Engine& GetEngine() const { return _engine; }
    int64_t FramesRun() const { return _framesRun; }
    double SimulatedSeconds() const { return _engine.GetTime().unscaledTime; }

    void AddEventHandler(ISdlEventHandler* handler);
    void RemoveEventHandler(ISdlEventHandler* handler);
    // Until a renderer takes over, the loop clears the window itself each frame.
    void SetClearsScreen(bool clears) { _clearsScreen = clears; }
    void RequestQuit() { _quit = true; }
    // Ends the loop before the next frame without the shutdown messages, so that nothing saves:
    // for a run that must stop on a fault of its own driver.
    void Abort() {
        _quit = true;
        _shutDown = true;
    }

    void OnPhase(EnginePhase phase) override;

private:
    void PumpEvents();
    // Applies the game's swap interval and waits out the rest of a capped frame.
    void Pace(uint64_t frameStart, double frequency);
    void HandleWindowEvent(const SDL_Event& event);

    Engine& _engine;
    ApplicationOptions _options;
    std::unique_ptr<Window> _window;
    std::vector<ISdlEventHandler*> _handlers;
    std::unique_ptr<ISdlEventHandler> _input;
    bool _quit = false;
    uint32_t _vSyncRevision = 0;
    bool _shutDown = false;
    bool _paused = false;
    bool _clearsScreen = true;
    int64_t _framesRun = 0;
};

}  // namespace engine
