/*
 * Drives the engine frame by frame and translates SDL events into its pause, focus and quit
 * messages. Run picks a time step, calls Engine::Frame, then swaps and paces; the two phases
 * registered in the constructor route back through OnPhase, which pumps events in one and clears
 * the screen in the other. A null _window marks a run without display, and events, clearing,
 * swapping and pacing are skipped for it. For a windowed run, Open must therefore succeed before
 * Run.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/device/Screen.h"
#include "engine/platform/input/InputSdl.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signalled = 0;

// Only stores a flag, because logging or calling the engine is not allowed inside a signal
// handler. Run polls the flag between frames.
extern "C" void OnTerminateSignal(int) {
    g_signalled = 1;
}

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned int);
using ViewportFn = void (*)(int, int, int, int);
constexpr unsigned int kColorAndDepthBits = 0x00004000 | 0x00000100;
}  // namespace

Application::Application(Engine& engine, ApplicationOptions options)
    : _engine(engine), _options(std::move(options)) {
    _engine.RegisterSystem(EnginePhase::PlatformEvents, this);
    _engine.RegisterSystem(EnginePhase::Render, this);
    // Cleared before the handlers go in: a signal left over from an earlier instance must not end
    // this run, and one arriving after installation must not be wiped.
    g_signalled = 0;
    std::signal(SIGINT, OnTerminateSignal);
    std::signal(SIGTERM, OnTerminateSignal);
    std::signal(SIGHUP, OnTerminateSignal);  // the terminal closed: end as a phone would, saved
}

Application::~Application() {
    // Unregistering comes first so that the engine holds no pointer to a dying system. The window
    // is released by hand because, as a member, it would otherwise outlive the video subsystem
    // shut down below.
    _engine.UnregisterSystem(this);
    _window.reset();
    if (!_options.headless) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Application::Open(std::string& error) {
    if (_options.headless) {
        return true;
    }
    _window = Window::Create(_options.window, error);
    if (!_window) {
        return false;
    }
    Log::Info("Window {}x{}, {}", _window->Width(), _window->Height(), _window->GlDescription());
    Screen::SetSize(_window->Width(), _window->Height());
    _input = std::make_unique<SdlInputEvents>();
    // The list keeps raw pointers, so _input holds the ownership. Handlers added after Open see
    // each event later than this one.
    AddEventHandler(_input.get());
    return true;
}

// The caller keeps ownership and must remove the handler before destroying it. Adding one twice
// delivers each event to it twice, and a single removal drops both entries.
void Application::AddEventHandler(ISdlEventHandler* handler) {
    _handlers.push_back(handler);
}

void Application::RemoveEventHandler(ISdlEventHandler* handler) {
    _handlers.erase(std::remove(_handlers.begin(), _handlers.end(), handler), _handlers.end());
}

void Application::Run(const std::function<void(int64_t)>& beforeFrame) {
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!_quit && !g_signalled && !_engine.QuitRequested()) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        // With frames = 3, indices 0, 1 and 2 run and the loop stops before a fourth; 0 runs none,
        // and a negative value sets no limit.
        if (_options.frames >= 0 && _framesRun >= _options.frames) {
            break;
        }
        float dt = _options.fixedFrameDelta;
        if (dt <= 0.f) {
            uint64_t now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) / frequency);
            // Moving the mark here counts the swap and pacing wait of this frame in the next step.
            // At 1,000,000 ticks a second, a gap of 16,000 ticks gives 0.016.
            last = now;
        }
        if (beforeFrame) {
            beforeFrame(_framesRun);
            // The callback may have called RequestQuit or Abort; the frame is then neither run nor
            // counted.
            if (_quit) {
                break;
            }
        }
        _engine.Frame(dt);
        ++_framesRun;
        if (_window) {
            _window->Swap();
            Pace(frameStart, frequency);
        }
    }
    if (g_signalled) {
        Log::Info("Stopping on a termination signal");
    }
    // After Abort this sends nothing, since _shutDown is already set.
    Shutdown();
}

void Application::Pace(uint64_t frameStart, double frequency) {
    const FramePacing* pacing = _engine.TryService<FramePacing>();
    if (pacing == nullptr) {
        return;
    }
    // Both revisions start at 0, so the swap interval chosen at window creation stands until the
    // game first calls SetVSyncCount.
    if (pacing->VSyncRevision() != _vSyncRevision) {
        _vSyncRevision = pacing->VSyncRevision();
        _window->SetSwapInterval(pacing->VSyncCount());
    }
    // A virtual clock runs as fast as it can.
    if (_options.fixedFrameDelta > 0.f || pacing->TargetFrameRate() <= 0) {
        return;
    }
    // At 60 frames a second the budget is 16.67 ms. If 10 ms are spent, the remaining 6.67 is cut
    // to a 6 ms delay, so rounding never lengthens the wait.
    const double budget = 1.0 / pacing->TargetFrameRate();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < budget) {
        SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
    }
}

void Application::Shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before the messages go out, so a listener that calls Shutdown again does not repeat
    // them.
    _shutDown = true;
    // What a phone does when the game is sent to the background and closed.
    if (!_paused) {
        _engine.SendApplicationPause(true);
    }
    _engine.SendApplicationFocus(false);
    _engine.SendApplicationQuit();
}

void Application::OnPhase(EnginePhase phase) {
    if (phase == EnginePhase::PlatformEvents) {
        PumpEvents();
        return;
    }
    if (phase == EnginePhase::Render && _window && _clearsScreen) {
        auto viewport = reinterpret_cast<ViewportFn>(_window->GetProcAddress("glViewport"));
        auto clearColor = reinterpret_cast<ClearColorFn>(_window->GetProcAddress("glClearColor"));
        auto clear = reinterpret_cast<ClearFn>(_window->GetProcAddress("glClear"));
        // The functions are looked up by name at run time, and unless all three are found the
        // clear is skipped.
        if (viewport && clearColor && clear) {
            // The size is read afresh each frame, so a resize needs no event of its own.
            viewport(0, 0, _window->Width(), _window->Height());
            clearColor(0.36f, 0.62f, 0.86f, 1.f);  // the sky blue of the menus
            clear(kColorAndDepthBits);
        }
    }
}

void Application::PumpEvents() {
    if (!_window) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            _quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event);
        }
        // Indexing survives a handler that adds another during dispatch, where push_back could
        // invalidate iterators; the newcomer gets the current event too. Quit and window events
        // also reach the handlers.
        for (size_t i = 0; i < _handlers.size(); ++i) {
            _handlers[i]->HandleSdlEvent(event);
        }
    }
}

void Application::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_paused) {
                _paused = true;
                _engine.SendApplicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window returns to normal size. The guard
            // keeps a resume from being sent without a pause before it.
            if (_paused) {
                _paused = false;
                _engine.SendApplicationPause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _engine.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _engine.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        default:
            break;
    }
}

}  // namespace engine
