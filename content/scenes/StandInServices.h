#pragma once
// Services the scenes need whose real implementations the game does not have yet: the UI manager
// (no screens exist, so none is shown), the following camera (nothing to follow) and the input
// service (no steering). Each answers as an empty scene would, so that the game flow runs end to
// end. A scene binds the real service in its place once it exists.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

#include <typeindex>
#include <vector>

namespace content {

class StandInUIManager final : public engine::Component, public fendrel::IUIManager {
public:
    fendrel::UIScreen* CurrentScreen() const override { return nullptr; }
    void HideScreen(fendrel::UIScreen*) override {}
    void HideAllPopUps(bool) override {}
    void HideMainMenu() override { _mainMenuShown = false; }
    void ShowMainMenu() override { _mainMenuShown = true; }

    bool MainMenuShown() const { return _mainMenuShown; }
    // The screens asked for, in order.
    const std::vector<std::type_index>& RequestedScreens() const { return _requested; }

protected:
    engine::Task<fendrel::UIScreen*> ShowScreenOfType(std::type_index type) override;

private:
    std::vector<std::type_index> _requested;
    bool _mainMenuShown = false;
};

class StandInFollowingCamera final : public engine::Component, public fendrel::IFollowingCamera {
public:
    void RemoveTarget() override {}
};

class StandInInputService final : public engine::Component, public fendrel::IInputService {
public:
    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    engine::Vector2 Axis() const override { return {}; }

private:
    bool _active = true;
};

} // namespace content
