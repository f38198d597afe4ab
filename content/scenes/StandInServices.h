#pragma once
// Services the scenes need whose real implementations the game does not have yet: the UI manager
// (no screens exist, so none is shown), the weapon spawner (no weapons: it makes nothing) and the
// sound-effect player (silent). Each answers as an empty scene would, so that the game flow runs
// end to end. A scene binds the real service in its place once it exists.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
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

class StandInWeaponSpawner final : public engine::Component, public fendrel::IWeaponSpawner {
public:
    engine::Task<fendrel::Weapon*> CreateWeapon(int) override { co_return nullptr; }
    const fendrel::WeaponSettings* GetWeaponSettings(int) const override { return nullptr; }
    engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int, engine::CancellationToken) override {
        co_return nullptr;
    }
    void ParentChild(engine::Transform&) override {}
};

class StandInSfxPlayer final : public engine::Component, public fendrel::ISfxPlayer {
public:
    void Initialize() override {}
    engine::Task<fendrel::SfxBase*> PlaySfx(const fendrel::SfxSettings&, engine::Vector3) override {
        co_return nullptr;
    }
    engine::Task<fendrel::SfxBase*> PlaySfx(const fendrel::SfxSettings&, engine::Vector3,
                                            engine::CancellationToken) override {
        co_return nullptr;
    }
    void PlayUISfx(fendrel::AudioClipType, float) override {}
};

}  // namespace content
