/*
 * Holds callbacks under names, runs them on request, and offers them in a Dear ImGui window. A
 * click or edit in DrawWindow only queues a Pending entry; OnPhase later replays it through
 * InvokeAction or SetInt, the same route direct callers take. _available gates opening, _open
 * gates drawing and input, and _attached means that this object owns a live ImGui context. ImGui
 * calls are made only while attached.
 */
#include "engine/platform/console/DebugConsole.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <SDL.h>

#include <fstream>

namespace engine {

DebugConsole::DebugConsole(Engine& engine) : _engine(engine) {
    _engine.RegisterSystem(EnginePhase::Input, this);
}

DebugConsole::~DebugConsole() {
    // Covers an owner that did not detach. The GL context must still exist at this point if the
    // console is attached.
    DetachWindow();
    _engine.UnregisterSystem(this);
}

// The pointer leads into the vector, so adding or removing an action can invalidate it.
DebugConsole::Action* DebugConsole::FindAction(std::string_view name) {
    for (Action& a : _actions) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

const DebugConsole::IntVariable* DebugConsole::FindInt(std::string_view name) const {
    for (const IntVariable& v : _ints) {
        if (v.name == name) {
            return &v;
        }
    }
    return nullptr;
}

void DebugConsole::AddAction(std::string name, std::function<void()> action) {
    if (Action* existing = FindAction(name)) {
        // Replacing in place keeps the action's position in the list and in the overlay.
        existing->run = std::move(action);
        return;
    }
    _actions.push_back({std::move(name), std::move(action)});
}

bool DebugConsole::RemoveAction(std::string_view name) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].name == name) {
            _actions.erase(_actions.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool DebugConsole::HasAction(std::string_view name) const {
    for (const Action& a : _actions) {
        if (a.name == name) {
            return true;
        }
    }
    return false;
}

bool DebugConsole::InvokeAction(std::string_view name) {
    Action* a = FindAction(name);
    if (a == nullptr) {
        Log::Error("Debug console: no action named '{}'", name);
        return false;
    }
    Log::Info("Debug console: {}", name);
    // A copy: the action may remove itself (or others) while it runs.
    std::function<void()> run = a->run;
    // Calling an empty std::function throws, so it is skipped. The result is still true, as the
    // name was found.
    if (run) {
        run();
    }
    return true;
}

void DebugConsole::AddInt(std::string name, std::function<int()> getter, std::function<void(int)> setter) {
    for (IntVariable& v : _ints) {
        if (v.name == name) {
            v.get = std::move(getter);
            v.set = std::move(setter);
            return;
        }
    }
    _ints.push_back({std::move(name), std::move(getter), std::move(setter)});
}

bool DebugConsole::RemoveInt(std::string_view name) {
    for (size_t i = 0; i < _ints.size(); ++i) {
        if (_ints[i].name == name) {
            _ints.erase(_ints.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool DebugConsole::HasInt(std::string_view name) const {
    return FindInt(name) != nullptr;
}

// False means either an unknown name or a value already in place: with a getter reading 5, setting
// 5 runs nothing. Without a getter there is nothing to compare, so the setter runs every time.
bool DebugConsole::SetInt(std::string_view name, int value) {
    const IntVariable* v = FindInt(name);
    if (v == nullptr) {
        Log::Error("Debug console: no variable named '{}'", name);
        return false;
    }
    if (v->get && v->get() == value) {
        return false;
    }
    Log::Info("Debug console: {} = {}", name, value);
    // Copied because the setter may remove or replace its own variable, which would destroy the
    // function while it runs.
    std::function<void(int)> set = v->set;
    if (set) {
        set(value);
    }
    return true;
}

std::optional<int> DebugConsole::GetInt(std::string_view name) const {
    const IntVariable* v = FindInt(name);
    // An unknown name and a variable without a getter both yield nullopt; HasInt tells them apart.
    if (v == nullptr || !v->get) {
        return std::nullopt;
    }
    return v->get();
}

std::vector<std::string> DebugConsole::ActionNames() const {
    std::vector<std::string> names;
    for (const Action& a : _actions) {
        names.push_back(a.name);
    }
    return names;
}

std::vector<std::string> DebugConsole::IntNames() const {
    std::vector<std::string> names;
    for (const IntVariable& v : _ints) {
        names.push_back(v.name);
    }
    return names;
}

void DebugConsole::SetAvailable(bool available) {
    _available = available;
    if (!available) {
        // Closing here stops the drawing at once and keeps the console from reappearing when it is
        // made available again.
        _open = false;
    }
}

// ---- the overlay -----------------------------------------------------------------------------

bool DebugConsole::AttachWindow(SDL_Window* window, void* glContext, const char* shaderHeader,
                                std::string& error) {
    // A repeated call succeeds without looking at its arguments. To move to another window, detach
    // first.
    if (_attached) {
        return true;
    }
    if (window == nullptr || glContext == nullptr) {
        error = "the debug console needs a window with a GL context";
        return false;
    }
    // ImGui works through one global current context, and DetachWindow destroys whichever is
    // current, so sharing one with other code is refused.
    if (ImGui::GetCurrentContext() != nullptr) {
        error = "another Dear ImGui context is in use";
        return false;
    }
    // ImGui wants the version line alone.
    std::string version = shaderHeader ? shaderHeader : "#version 300 es";
    // "#version 300 es" followed by precision lines is cut at the first newline. With no newline,
    // find returns npos and substr keeps the whole string.
    version = version.substr(0, version.find('\n'));
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // ImGui asserts on a font file it cannot open, so the file is probed first. Without it, ImGui
    // falls back to its built-in font.
    if (std::ifstream(Font::kDefaultPath).good()) {
        io.Fonts->AddFontFromFileTTF(Font::kDefaultPath, 16.0f);
    }
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        error = "Dear ImGui's SDL backend did not start";
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init(version.c_str())) {
        // Each failure undoes the steps before it in reverse order, leaving no context behind, so
        // a later attempt can pass the check above.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "Dear ImGui's GL backend did not start with '" + version + "'";
        return false;
    }
    _attached = true;
    RenderSystem::Current().AddOverlay(this, kOverlayOrder);
    return true;
}

void DebugConsole::DetachWindow() {
    if (!_attached) {
        return;
    }
    // TryService allows for a render system that no longer exists, in which case there is no list
    // to leave.
    if (RenderSystem* rs = _engine.TryService<RenderSystem>()) {
        rs->RemoveOverlay(this);
    }
    // The backends keep their state in the ImGui context and release GL objects, so they shut down
    // before the context is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _attached = false;
}

void DebugConsole::HandleSdlEvent(const SDL_Event& event) {
    if (!_available) {
        return;
    }
    // Ignoring key repeats keeps a held key from flipping the console open and shut. The early
    // return also keeps the backquote out of ImGui's text fields.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE && event.key.repeat == 0) {
        Toggle();
        return;
    }
    if (_attached && _open) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
}

bool DebugConsole::WantsInput() const {
    // Checked first because GetIO needs a live context.
    if (!_attached || !_open) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

void DebugConsole::OnPhase(EnginePhase phase) {
    if (phase != EnginePhase::Input || _pending.empty()) {
        return;
    }
    std::vector<Pending> pending;
    // The swap empties the queue before any callback runs, so the loop walks a local list that
    // callbacks cannot alter.
    pending.swap(_pending);
    for (const Pending& p : pending) {
        if (p.isAction) {
            InvokeAction(p.name);
        } else {
            SetInt(p.name, p.value);
        }
    }
}

void DebugConsole::OnRenderOverlay(Canvas2D& canvas) {
    if (!_attached || !_open) {
        return;
    }
    // Anything the canvas still holds must be drawn first to end up beneath the console.
    canvas.Flush();
    // The backends go before ImGui::NewFrame because they supply the display size, time and input
    // it reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawWindow();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugConsole::DrawWindow() {
    // FirstUseEver applies these only once, so the user can move and resize the window afterwards.
    // A height of 0 fits the content.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 0), ImGuiCond_FirstUseEver);
    bool open = _open;
    // Begin returns false while the window is collapsed, but End must be called either way. The
    // close button clears the local flag, which is stored after End.
    if (ImGui::Begin("Debug console", &open)) {
        if (!_actions.empty()) {
            ImGui::TextUnformatted("Actions");
            for (const Action& a : _actions) {
                if (ImGui::Button(a.name.c_str())) {
                    // Queued instead of run, since an action may change _actions while this loop
                    // is iterating over it.
                    _pending.push_back({true, a.name, 0});
                }
            }
        }
        if (!_ints.empty()) {
            ImGui::Separator();
            ImGui::TextUnformatted("Variables");
            for (const IntVariable& v : _ints) {
                int value = v.get ? v.get() : 0;
                // The buttons step by 1, or by 100 with Ctrl held. Typed text counts only on
                // Enter, so typing 250 does not apply 2 and 25 on the way.
                if (ImGui::InputInt(v.name.c_str(), &value, 1, 100, ImGuiInputTextFlags_EnterReturnsTrue)) {
                    _pending.push_back({false, v.name, value});
                }
            }
        }
        ImGui::Separator();
        // Derived from ImGui's averaged frame rate: 50 frames a second shows 20.0. A rate of 0 is
        // replaced by 1 to avoid dividing by zero.
        ImGui::Text("%.1f ms a frame",
                    1000.0f / (ImGui::GetIO().Framerate > 0 ? ImGui::GetIO().Framerate : 1.0f));
    }
    ImGui::End();
    _open = open;
}

}  // namespace engine
