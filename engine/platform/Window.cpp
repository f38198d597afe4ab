/*
 * Wraps one SDL window and its GL context. Create starts SDL video, tries an ES context and then a
 * desktop core one, and records the winner in _gles, from which ShaderHeader picks the matching
 * GLSL version. The object owns both handles. Function lookup, swap interval and GL strings depend
 * on a current context, which Create leaves set on the calling thread.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

namespace {
bool g_videoInitialised = false;

using GetStringFn = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr unsigned int kGlVersion = 0x1F02;
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    if (!g_videoInitialised) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video could not start: ") + SDL_GetError();
            return nullptr;
        }
        g_videoInitialised = true;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // GLES 3.0 first: it is what phones run, and desktop Mesa offers it too.
    for (bool gles : {true, false}) {
        // These attributes are global to SDL and must be set before SDL_CreateWindow, which
        // chooses the pixel format from them. The reset drops what the previous pass asked for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (w->_window == nullptr) {
            error = std::string("SDL could not open a window: ") + SDL_GetError();
            // If both passes fail, the caller sees the message of the second.
            continue;
        }
        w->_context = SDL_GL_CreateContext(w->_window);
        if (w->_context != nullptr) {
            w->_gles = gles;
            SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
            // Removes the message of a failed first pass, so success leaves no error text.
            error.clear();
            return w;
        }
        error = std::string("No OpenGL ES 3.0 or GL 3.3 context: ") + SDL_GetError();
        // The window was made for the rejected profile, so the next pass needs a new one. Nulling
        // the pointer keeps the destructor from destroying it again.
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
    }
    return nullptr;
}

// The context goes before the window it was created for. Both may be null when Create failed.
Window::~Window() {
    if (_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

// GLSL requires #version to come first, so this must head the source. ES fragment shaders have no
// default float precision, hence the extra lines there.
const char* Window::ShaderHeader() const {
    return _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

std::string Window::GlDescription() const {
    auto getString = reinterpret_cast<GetStringFn>(GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return "unknown GL";
    }
    auto str = [&](unsigned int name) {
        const unsigned char* s = getString(name);
        // glGetString returns null when it fails, for instance without a current context, and
        // std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(kGlRenderer) + ", " + str(kGlVersion);
}

void* Window::GetProcAddress(const char* name) const {
    return SDL_GL_GetProcAddress(name);
}

void* Window::LoadGlFunction(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

// SDL applies the interval to the thread's current context, so this window's context should be
// current when it is called.
void Window::SetSwapInterval(int interval) {
    if (_context != nullptr) {
        SDL_GL_SetSwapInterval(interval);
    }
}

}  // namespace engine
