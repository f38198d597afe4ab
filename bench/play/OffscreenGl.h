#pragma once
// A hidden offscreen GL window for the benchmarks that draw, with the engine's renderer on it.
// Run with SDL_VIDEODRIVER=offscreen (and LP_NUM_THREADS as in the tests).
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <memory>
#include <string>

namespace benchsupport {

class OffscreenGl {
public:
    // Opens the window; Error() says why when it could not.
    OffscreenGl(int width, int height) {
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        options.vsync = false;
        _window = engine::Window::Create(options, _error);
        if (_window) {
            _window->MakeCurrent();
        }
    }

    // Draws `engine`'s frames through GL; false (with Error()) when GL is missing.
    bool Use(engine::Engine& engine) {
        if (!_window) {
            return false;
        }
        Current() = _window.get();
        _renderer = &engine.Service<engine::RenderSystem>();
        _renderer->SetScreenSize(_window->Width(), _window->Height());
        return _renderer->UseGl(&Loader, _window->ShaderHeader(), _error);
    }
    // Back to the null renderer, before the engine or the window goes.
    void Release() {
        if (_renderer != nullptr) {
            _renderer->UseNull();
            _renderer = nullptr;
        }
        Current() = nullptr;
    }
    ~OffscreenGl() { Current() = nullptr; }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    const std::string& Error() const { return _error; }

private:
    static engine::Window*& Current() {
        static engine::Window* window = nullptr;
        return window;
    }
    static void* Loader(const char* name) { return Current() ? Current()->GetProcAddress(name) : nullptr; }

    std::unique_ptr<engine::Window> _window;
    engine::RenderSystem* _renderer = nullptr;
    std::string _error;
};

}  // namespace benchsupport
