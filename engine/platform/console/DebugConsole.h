#pragma once
// DebugConsole: the developer overlay. It keeps a registry of named actions ("Reset Game") and named
// integer variables (a getter and a setter; the setter runs only when a value differs from what the
// getter reads), and, once attached to the window's GL context, draws them with Dear ImGui over the
// scene after the UI. The backquote key opens and closes it in development builds.
//
// Headless (no window) the registry works the same: tests invoke actions and set variables by name.
// Actions clicked in the overlay run at the start of the next frame (the Input phase), not in the
// middle of rendering. Detach before the window's GL context goes away.
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <SDL_events.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace engine {

class DebugConsole final : public IEngineService, public IEngineSystem, private IRenderOverlay {
public:
#ifdef NDEBUG
    static constexpr bool kDevelopmentBuild = false;
#else
    static constexpr bool kDevelopmentBuild = true;
#endif
    // Above every UI overlay.
    static constexpr int kOverlayOrder = 1 << 30;

    explicit DebugConsole(Engine& engine);
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // A second action of the same name replaces the first.
    void AddAction(std::string name, std::function<void()> action);
    bool RemoveAction(std::string_view name);
    bool HasAction(std::string_view name) const;
    // Runs it now; false with an error in the log when there is no such action.
    bool InvokeAction(std::string_view name);

    void AddInt(std::string name, std::function<int()> getter, std::function<void(int)> setter);
    bool RemoveInt(std::string_view name);
    bool HasInt(std::string_view name) const;
    // Calls the setter when `value` differs from the getter's; true when it did. Unknown names
    // log an error.
    bool SetInt(std::string_view name, int value);
    std::optional<int> GetInt(std::string_view name) const;

    // In registration order.
    std::vector<std::string> ActionNames() const;
    std::vector<std::string> IntNames() const;

    // Whether the key opens it (development builds by default).
    bool Available() const {
        return _available;
    }
    void SetAvailable(bool available);
    bool IsOpen() const {
        return _open;
    }
    void SetOpen(bool open) {
        _open = open && _available;
    }
    void Toggle() {
        SetOpen(!_open);
    }

    // ImGui over the window's context; `shaderHeader` is the renderer's (its first line is used).
    bool AttachWindow(SDL_Window* window, void* glContext, const char* shaderHeader, std::string& error);
    void DetachWindow();
    bool Attached() const {
        return _attached;
    }

    // Every SDL event of the app loop: the backquote toggles; while open, ImGui gets the rest.
    void HandleSdlEvent(const SDL_Event& event);
    // True while the open console wants the mouse or keyboard (the game should not react).
    bool WantsInput() const;

    void OnPhase(EnginePhase phase) override;

private:
    struct Action {
        std::string name;
        std::function<void()> run;
    };
    struct IntVariable {
        std::string name;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    struct Pending {
        bool isAction;
        std::string name;
        int value;
    };

    void OnRenderOverlay(Canvas2D& canvas) override;
    void DrawWindow();
    Action* FindAction(std::string_view name);
    const IntVariable* FindInt(std::string_view name) const;

    Engine& _engine;
    std::vector<Action> _actions;
    std::vector<IntVariable> _ints;
    std::vector<Pending> _pending;
    bool _available = kDevelopmentBuild;
    bool _open = false;
    bool _attached = false;
};

}  // namespace engine
