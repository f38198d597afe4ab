#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (GL 3.3 core as the fallback).
// Headless GL (tests, screenshots) uses the same class with SDL_VIDEODRIVER=offscreen and a hidden
// window. Only engine/platform and engine/render see SDL.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Fendrel";
    int width = 540;  // portrait 9:16
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // Null with `error` set when no window or GL context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable area in pixels.
    int Width() const;
    int Height() const;
    bool IsGles() const { return _gles; }
    // "#version 300 es" or "#version 330 core", with the precision line for ES.
    const char* ShaderHeader() const;
    std::string GlDescription() const;  // renderer and version, for the log

    void* GetProcAddress(const char* name) const;
    // The same lookup as a plain function, for loaders that take a function pointer.
    static void* LoadGlFunction(const char* name);
    void MakeCurrent();
    void Swap();
    // 0 off, 1 on; ignored where the driver refuses.
    void SetSwapInterval(int interval);

    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = true;
};

}  // namespace engine
