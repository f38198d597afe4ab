// The "Boot", "Game" and "Gameplay" scenes.
#include "content/scenes/FlightScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StandInServices.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/InputHandler.h"
#include "game/Scripts/Game/Cameras/FollowingCamera.h"
#include "game/Scripts/Infrastructure/Application/Bootstrapper.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Infrastructure/Gameplay/GameplayBootstrapper.h"
#include "game/Scripts/Installers/GameInstaller.h"
#include "game/Scripts/Installers/GameplayInstaller.h"
#include "game/Scripts/Installers/SignalsInstaller.h"

#include "content/prefabs/UiBuild.h"

namespace content {

namespace {

// The first chapter's sky, until the level scenes draw more.
constexpr const char* kSkyColor = "#6EC6FF";
// The loading screen's backdrop (content/prefabs/LoadingScreenPrefab.cpp): the boot scene shows
// nothing of its own, so its frames before the loading screen appears are the screen's colour,
// not a flash of sky.
constexpr const char* kLoadingBackdropColor = "#1E2A44";

engine::GameObject& AddMainCamera(engine::BuildContext& ctx, const char* clearColor = kSkyColor) {
    engine::GameObject& go = ctx.Create("Main Camera");
    auto& camera = ctx.Add<engine::Camera>(go);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(ui::Hex(clearColor));
    return go;
}

StandInUIManager& AddUIManager(engine::BuildContext& ctx) {
    return ctx.Add<StandInUIManager>(ctx.Create("UIManager"));
}

}  // namespace

void BuildBootScene(engine::BuildContext& ctx) {
    AddMainCamera(ctx, kLoadingBackdropColor);
    ctx.Add<fendrel::Bootstrapper>(ctx.Create("Bootstrapper"));
}

void BuildGameScene(engine::BuildContext& ctx) {
    engine::GameObject& installers = ctx.Create("Installers");
    auto& signals = ctx.Add<fendrel::SignalsInstaller>(installers);
    auto& game = ctx.Add<fendrel::GameInstaller>(installers);
    ctx.AddInstaller(signals);
    ctx.AddInstaller(game);

    game.SetUIManager(&AddUIManager(ctx));
    game.SetWeaponSpawner(&ctx.Add<StandInWeaponSpawner>(ctx.Create("WeaponSpawner")));
    AddStandInTrack(ctx);
    const FlightParts flight = AddFlight(ctx, true);
    game.SetFollowingCamera(flight.followingCamera);
    game.SetAircraftSpawner(flight.aircraftSpawner);
    game.SetInputHandler(flight.inputHandler);

    ctx.Add<fendrel::GameBootstrapper>(ctx.Create("GameBootstrapper"));
}

void BuildGameplayScene(engine::BuildContext& ctx) {
    engine::GameObject& installers = ctx.Create("Installers");
    auto& signals = ctx.Add<fendrel::SignalsInstaller>(installers);
    auto& gameplay = ctx.Add<fendrel::GameplayInstaller>(installers);
    ctx.AddInstaller(signals);
    ctx.AddInstaller(gameplay);

    gameplay.SetUIManager(&AddUIManager(ctx));
    AddStandInTrack(ctx);
    const FlightParts flight = AddFlight(ctx, false);
    gameplay.SetFollowingCamera(flight.followingCamera);
    gameplay.SetAircraftSpawner(flight.aircraftSpawner);
    gameplay.SetInputHandler(flight.inputHandler);

    ctx.Add<fendrel::GameplayBootstrapper>(ctx.Create("GameplayBootstrapper"));
}

void RegisterScenes() {
    engine::SceneRegistry::Register("project", &BuildProjectContext);
    engine::SceneRegistry::Register("boot", &BuildBootScene);
    engine::SceneRegistry::Register("game", &BuildGameScene);
    engine::SceneRegistry::Register("gameplay", &BuildGameplayScene);
}

}  // namespace content
