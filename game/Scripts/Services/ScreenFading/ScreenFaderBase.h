#pragma once
#include "engine/core/Component.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"

#include <functional>

namespace fendrel {

// The curtain as a scene component; the project context binds one of its kinds as IScreenFader.
class ScreenFaderBase : public engine::Component, public IScreenFader {
public:
    void ShowCurtainImmediate() override = 0;
    void ShowCurtain(std::function<void()> onComplete = nullptr) override = 0;
    void HideCurtainImmediate() override = 0;
    void HideCurtain(std::function<void()> onComplete = nullptr) override = 0;
};

}  // namespace fendrel
