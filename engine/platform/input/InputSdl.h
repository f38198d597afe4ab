#pragma once
// The bridge from SDL's events to the engine's input: mouse (in window coordinates, converted to
// drawable pixels with a bottom-left origin), the first finger of a touch screen, keys, and window
// size changes (which update Screen). Events are queued and applied in the first Input phase of the
// input system that follows: the same frame's when the loop pumps SDL ahead of it in that phase
// (the Application does, being registered first).
#include "engine/platform/Application.h"

#include <SDL_events.h>

namespace engine {

// Feeds one event to the current engine's input. Events that are not input are ignored.
void HandleSdlInputEvent(const SDL_Event& event);

// For Application::AddEventHandler.
class SdlInputEvents final : public ISdlEventHandler {
public:
    void HandleSdlEvent(const SDL_Event& event) override { HandleSdlInputEvent(event); }
};

}  // namespace engine
