#pragma once
#include "engine/core/Component.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"

namespace fendrel {

// The bootstrapper of the "Gameplay" scene: it keeps the curtain and does nothing else.
class GameplayBootstrapper final : public engine::Component {
public:
    void Construct(IScreenFader& screenFader) { _screenFader = &screenFader; }

private:
    IScreenFader* _screenFader = nullptr;
};

}  // namespace fendrel
