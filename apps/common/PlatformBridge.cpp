/*
 * Wires the engine's input, UI, renderer and debug console together and keeps the UI and renderer
 * informed of the screen size. Connect sets up the links once, after which the engine drives the
 * object through OnPhase and the event system through PollPointer. The engine and the event system
 * hold plain pointers to the bridge, so the destructor withdraws them, and the bridge must be
 * destroyed before the application and engine it refers to.
 */
#include "apps/common/PlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/console/DebugConsole.h"
#include "engine/platform/device/Screen.h"
#include "engine/platform/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// Forwards SDL events to the console, so that the application can hold it as an ordinary event
// handler.
class ConsoleEvents final : public engine::ISdlEventHandler {
public:
    explicit ConsoleEvents(engine::DebugConsole& console) : _console(console) {}
    void HandleSdlEvent(const SDL_Event& event) override { _console.HandleSdlEvent(event); }

private:
    engine::DebugConsole& _console;
};
}  // namespace

PlatformBridge::PlatformBridge(engine::Application& application)
    : _application(application), _engine(application.GetEngine()) {}

// Also runs after a Connect that failed partway. _console is set only once the console has its
// window, so it decides whether there is anything to detach.
PlatformBridge::~PlatformBridge() {
    _engine.UnregisterSystem(this);
    if (auto* events = _engine.TryService<engine::ui::EventSystem>()) {
        events->SetPointerSource(nullptr);
    }
    if (_console) {
        // The application holds a raw pointer to the handler, which must be withdrawn before
        // _console frees it.
        _application.RemoveEventHandler(_console.get());
        _engine.Service<engine::DebugConsole>().DetachWindow();  // its GL objects go with the context
    }
    if (auto* render = _engine.TryService<engine::RenderSystem>()) {
        render->UseNull();  // before the window's GL context goes
    }
}

bool PlatformBridge::Connect(std::string& error) {
    // The pointer reaches the UI after the platform input has taken this frame's events, so the
    // input service must exist before the event system registers for the same phase.
    engine::Input::System();
    engine::RenderSystem& render = engine::RenderSystem::Current();
    engine::ui::UiSystem& ui = _engine.Service<engine::ui::UiSystem>();
    ui.AttachRenderer(render);
    _engine.Service<engine::ui::EventSystem>().SetPointerSource(this);
    _engine.RegisterSystem(engine::EnginePhase::PlatformEvents, this);

    if (engine::Window* window = _application.GetWindow()) {
        // The pointer source and the phase are already registered here, so a caller may carry on
        // after a failure with input and UI connected but no drawing.
        if (!render.UseGl(&engine::Window::LoadGlFunction, window->ShaderHeader(), error)) {
            return false;
        }
        _application.SetClearsScreen(false);
        auto& console = _engine.Service<engine::DebugConsole>();
        std::string consoleError;
        if (console.AttachWindow(window->Handle(), window->GlContext(), window->ShaderHeader(),
                                 consoleError)) {
            _console = std::make_unique<ConsoleEvents>(console);
            _application.AddEventHandler(_console.get());
        } else {
            // A console without a window is only logged, and Connect still succeeds.
            engine::Log::Warning("Debug console unavailable: {}", consoleError);
        }
    }
    // Sets the sizes now instead of waiting for the first PlatformEvents phase.
    SyncScreen();
    return true;
}

void PlatformBridge::SyncScreen() {
    int width = engine::Screen::Width();
    int height = engine::Screen::Height();
    // Runs every frame, so it returns early while the size is unchanged. The stored size starts at
    // 0 by 0, which lets the first real size through.
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    engine::RenderSystem::Current().SetScreenSize(width, height);
    auto& ui = _engine.Service<engine::ui::UiSystem>();
    ui.SetScreenSize(width, height);
    engine::ScreenRect safe = engine::Screen::SafeArea();
    ui.SetSafeArea(engine::Rect(safe.x, safe.y, safe.width, safe.height));
}

void PlatformBridge::OnPhase(engine::EnginePhase phase) {
    if (phase == engine::EnginePhase::PlatformEvents) {
        SyncScreen();
    }
}

void PlatformBridge::PollPointer(engine::ui::EventSystem& events) {
    using engine::Input;
    const engine::Vector2 at = Input::MousePosition();
    // The button state alone gives one value per frame, so a press and release within the same
    // frame would never reach the UI as a click.
    if (Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0)) {
        events.SetPointer(true, at);  // a tap inside one frame: press, then release
        events.SetPointer(false, at);
        return;
    }
    events.SetPointer(Input::GetMouseButton(0), at);
}

}  // namespace app
