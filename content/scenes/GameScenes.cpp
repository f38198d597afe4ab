// The "Boot", "Game" and "Gameplay" scenes.
#include "content/audio/AudioContent.h"
#include "content/prefabs/HudPrefabs.h"
#include "content/prefabs/PopUpPrefabs.h"
#include "content/prefabs/ScreenPrefabs.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/TutorialPrefabs.h"
#include "content/prefabs/ViewBuild.h"
#include "content/scenes/FlightScene.h"
#include "content/scenes/MainScreens.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TabBar.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/InputHandler.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"
#include "game/Scripts/Game/Cameras/FollowingCamera.h"
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/EnemySettings.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Game/LevelSystem/LevelInitializer.h"
#include "game/Scripts/Game/PickUpSystem/PickUpSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/SkillSpawner.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSpawner.h"
#include "game/Scripts/Infrastructure/Application/Bootstrapper.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Infrastructure/Gameplay/GameplayBootstrapper.h"
#include "game/Scripts/Installers/GameInstaller.h"
#include "game/Scripts/Installers/GameplayInstaller.h"
#include "game/Scripts/Installers/SignalsInstaller.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/LoseScreen.h"
#include "game/Scripts/UI/Screens/ReviveScreen.h"
#include "game/Scripts/UI/Screens/WinScreen.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "game/Scripts/Utilities/SceneBehaviours/ScreenshotManager.h"

#include "content/prefabs/UiBuild.h"

namespace content {

namespace {

// The loading screen's backdrop (content/prefabs/LoadingScreenPrefab.cpp): the boot scene shows
// nothing of its own, so its frames before the loading screen appears are the screen's colour,
// not a flash of sky.
constexpr const char* kLoadingBackdropColor = "#1E2A44";
constexpr const char* kDamageTextKey = "tmpl_damage_text";
constexpr const char* kTutorialsKey = "ui_tutorials";

// A camera that clears to one flat colour, used by the boot scene. The flight scenes get their
// main camera from AddFlight instead, which clears to the sky.
engine::GameObject& AddMainCamera(engine::BuildContext& ctx, const char* clearColor) {
    engine::GameObject& go = ctx.Create("Main Camera");
    auto& camera = ctx.Add<engine::Camera>(go);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(ui::Hex(clearColor));
    return go;
}

// The level builder with the level choice, the difficulty tables and the pooled objects' templates.
fendrel::EnvironmentSpawner& AddEnvironmentSpawner(engine::BuildContext& ctx) {
    // Assets are fetched through the running engine, so that service must be registered before a
    // scene is built. The same holds for the other helpers here that load assets.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    auto& spawner = ctx.Add<fendrel::EnvironmentSpawner>(ctx.Create("EnvironmentSpawner"));
    spawner.SetEnvironmentContainer(assets.Load<fendrel::EnvironmentContainer>(kEnvironmentKey));
    // The three containers share one type, so the compiler won't notice if they are swapped; the
    // order is weapon, capacity, stat.
    spawner.SetModifiers(assets.Load<fendrel::InteractableModifierContainer>("mod_weapon"),
                         assets.Load<fendrel::InteractableModifierContainer>("mod_capacity"),
                         assets.Load<fendrel::InteractableModifierContainer>("mod_stat"));
    // Coins and gems are handed over as references made from their keys, whereas the settings
    // around them are loaded here.
    spawner.SetCollectibleReferences(engine::AssetReference("tmpl_coin"), engine::AssetReference("tmpl_gem"));
    spawner.SetFinishSettings(assets.Load<fendrel::FinishSettings>("finish_main"));
    spawner.SetEnemySettings(assets.Load<fendrel::EnemySettings>("enemies_main"));
    return spawner;
}

// The object renderer, with the stage camera template and the stage texture settings.
// The damage numbers' own overlay canvas, its spawner on it and the numbers' template.
fendrel::UIDamageTextSpawner& AddDamageTextSpawner(engine::BuildContext& ctx) {
    engine::GameObject& holder = ctx.Create("DamageText");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, holder.GetTransform(), kDamageTextSortingOrder);
    canvas.GetGameObject().SetName("DamageTextCanvas");
    // The spawner sits on the canvas object itself, and that canvas's transform is also passed to
    // it below.
    auto& spawner = ctx.Add<fendrel::UIDamageTextSpawner>(canvas.GetGameObject());
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    auto* prefab = assets.Load<engine::Prefab>(kDamageTextKey);
    // Takes the DamageText component of the prefab's template, not of an instance. If the prefab
    // is missing, the spawner gets null in its place. The cast beneath is unchecked and relies on
    // a canvas object having a RectTransform.
    spawner.SetParts(prefab != nullptr ? prefab->Template().GetComponent<fendrel::DamageText>() : nullptr,
                     &static_cast<engine::ui::RectTransform&>(canvas.GetTransform()));
    return spawner;
}

// The tutorials manager: in the scene that shows the home screen, the game's tutorials with their
// overlay, pointed at the scene's buttons; elsewhere an empty one.
fendrel::TutorialsManager& AddTutorials(engine::BuildContext& ctx, const fendrel::UIManager* uiManager) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    // A null UI manager skips the load altogether. That case and a missing asset both end in the
    // empty manager below, so the caller gets a valid reference either way.
    const auto* tutorials = uiManager != nullptr ? assets.Load<engine::Prefab>(kTutorialsKey) : nullptr;
    if (tutorials == nullptr) {
        return ctx.Add<fendrel::TutorialsManager>(ctx.Create("Tutorials"));
    }
    engine::GameObject& go = ctx.Nest(*tutorials, nullptr);
    TutorialTargets targets;
    // Both steps may come up empty, in which case the claim target keeps its default. Passing true
    // includes inactive objects, so the home screen is found even while hidden.
    if (const auto* home = uiManager->GetComponentInChildren<fendrel::HomeScreen>(true)) {
        if (const auto* daily = home->GetParts().dailyRewardProgressDisplay.Get()) {
            targets.claim = daily->GetParts().button.Get();
        }
    }
    // Tabs are recognised by the names of their objects, so renaming one in the tab bar silently
    // drops its tutorial target. Other tabs are skipped, and if two shared a name the later one
    // would win. The tab bar must already exist under the UI manager, which is why BuildGameScene
    // calls AddUIManager first.
    std::vector<fendrel::TabMenuButton*> tabs;
    uiManager->GetGameObject().GetComponentsInChildren(tabs, true);
    for (const fendrel::TabMenuButton* tab : tabs) {
        const std::string& name = tab->GetGameObject().Name();
        engine::ui::Button* button = tab->GetParts().button.Get();
        if (name == "Aircraft") {
            targets.aircraftTab = button;
        } else if (name == "Skills") {
            targets.skillTab = button;
        } else if (name == "Home") {
            targets.homeTab = button;
        }
    }
    WireTutorialTargets(go, targets);
    // The manager is looked up on the nested root and dereferenced at once, so the tutorials
    // prefab must carry it there and not on a child.
    return *go.GetComponent<fendrel::TutorialsManager>();
}

// The stage camera is passed as a prefab to be instantiated later, not placed in the scene. The
// flight's cameras mask out the stage layer, so models put on that layer don't appear in the
// flight view.
fendrel::UIObjectRender& AddUIObjectRender(engine::BuildContext& ctx) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    auto& render = ctx.Add<fendrel::UIObjectRender>(ctx.Create("UIObjectRender"));
    render.SetCameraPrefab(assets.Load<engine::Prefab>(kStageCameraKey));
    render.SetObjectRendererSettings(assets.Load<fendrel::ObjectRendererSettings>(kRenderSettingsKey));
    return render;
}

// The revive screen, placed for the scene data that would show it (no code does).
fendrel::ReviveScreen* AddReviveScreen(engine::BuildContext& ctx, engine::Transform& parent) {
    // Returns null when the prefab can't be loaded, and that null then goes into the manager's
    // screen list as its last entry.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    const auto* prefab = assets.Load<engine::Prefab>(kReviveScreenKey);
    return prefab != nullptr ? ctx.Nest(*prefab, &parent).GetComponent<fendrel::ReviveScreen>() : nullptr;
}

// The UI manager with the scene's screens, the main menu's tab bar where the scene has a main
// menu, and its blocker above every pop-up as its last child.
fendrel::UIManager& AddUIManager(engine::BuildContext& ctx, bool withTabBar) {
    // Screens, tab bar and blocker are created beneath the manager's own object, which is what
    // lets AddTutorials find the home screen and the tabs by searching its children.
    engine::GameObject& go = ctx.Create("UIManager");
    auto& manager = ctx.Add<fendrel::UIManager>(go);
    engine::Transform& parent = go.GetTransform();
    using ui::ViewLook;
    // The screens follow one pattern: AddView creates the view and fills in the frame, then the
    // board builder puts the content on the frame's panel. The panel pointer is usable only after
    // AddView has run, so the two calls can't change places.
    ui::ViewFrame homeFrame;
    auto& home = ui::AddView<fendrel::HomeScreen>(ctx, "HomeScreen", parent, ViewLook::Screen,
                                                  kScreenSortingOrder, &homeFrame);
    BuildHomeBoard(ctx, home, *homeFrame.panel);
    ui::ViewFrame gameplayFrame;
    auto& gameplay = ui::AddView<fendrel::GameplayScreen>(ctx, "GameplayScreen", parent, ViewLook::Screen,
                                                          kScreenSortingOrder, &gameplayFrame);
    BuildGameplayBoard(ctx, gameplay, *gameplayFrame.panel);
    ui::ViewFrame winFrame;
    auto& win = ui::AddView<fendrel::WinScreen>(ctx, "WinScreen", parent, ViewLook::Screen,
                                                kScreenSortingOrder, &winFrame);
    BuildWinBoard(ctx, win, *winFrame.panel);
    ui::ViewFrame loseFrame;
    auto& lose = ui::AddView<fendrel::LoseScreen>(ctx, "LoseScreen", parent, ViewLook::Screen,
                                                  kScreenSortingOrder, &loseFrame);
    BuildLoseBoard(ctx, lose, *loseFrame.panel);
    // The list holds addresses of components that live in the scene, and the revive screen is
    // created while the list is being put together.
    manager.SetScreens({&home, &gameplay, &win, &lose, AddReviveScreen(ctx, parent)});
    // Needs the finished home screen and the manager. The gameplay scene passes false and does
    // without tabs.
    if (withTabBar) {
        BuildTabBar(ctx, parent, manager, home);
    }

    // Created after the screens and the tab bar so that it ends up as the last child; add new
    // screens above this point.
    engine::ui::Canvas& blocker = ui::ScreenCanvas(ctx, parent, kViewLoadBlockerSortingOrder);
    blocker.GetGameObject().SetName("ScreenBlocker");
    // Stretched over the canvas with zero alpha, the image is invisible yet covers the whole
    // screen.
    ui::AddImage(ctx, ui::Stretch(ctx, "Catcher", blocker.GetTransform()), ui::Hex("#00000000"), true);
    // Starts switched off, as an active blocker would cover the interface from the first frame.
    // The manager receives the object, so it can switch it on.
    ctx.SetActive(blocker.GetGameObject(), false);
    manager.SetScreenBlocker(&blocker.GetGameObject());

    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    // The view container is loaded now, while the two loot pop-ups are passed as references by
    // key.
    manager.SetUIViewContainer(assets.Load<fendrel::UIViewContainer>(kUIViewsKey));
    manager.SetLootBoxPopUpReference(engine::AssetReference(kLootBoxPopUpKey));
    manager.SetLootItemPopUpReference(engine::AssetReference(kLootItemPopUpKey));
    return manager;
}

}  // namespace

// Just a camera and the bootstrapper; no installers are added here.
void BuildBootScene(engine::BuildContext& ctx) {
    AddMainCamera(ctx, kLoadingBackdropColor);
    ctx.Add<fendrel::Bootstrapper>(ctx.Create("Bootstrapper"));
}

// The installers are created and registered first, signals before game, and then filled with
// pointers as the scene's objects come into being. A new system needs both its object here and the
// matching setter call on the installer.
void BuildGameScene(engine::BuildContext& ctx) {
    engine::GameObject& installers = ctx.Create("Installers");
    auto& signals = ctx.Add<fendrel::SignalsInstaller>(installers);
    auto& game = ctx.Add<fendrel::GameInstaller>(installers);
    ctx.AddInstaller(signals);
    ctx.AddInstaller(game);

    fendrel::UIManager& uiManager = AddUIManager(ctx, true);
    game.SetUIManager(&uiManager);
    game.SetUIObjectRender(&AddUIObjectRender(ctx));
    // Must follow AddUIManager, whose buttons the tutorials point at.
    game.SetTutorialsManager(&AddTutorials(ctx, &uiManager));
    game.SetProjectileSpawner(&ctx.Add<fendrel::ProjectileSpawner>(ctx.Create("ProjectileSpawner")));
    game.SetWeaponSpawner(&ctx.Add<fendrel::WeaponSpawner>(ctx.Create("WeaponSpawner")));
    game.SetDamageTextSpawner(&AddDamageTextSpawner(ctx));
    game.SetLevelInitializer(&ctx.Add<fendrel::LevelInitializer>(ctx.Create("LevelInitializer")));
    game.SetEnvironmentSpawner(&AddEnvironmentSpawner(ctx));
    game.SetSkillSpawner(&ctx.Add<fendrel::SkillSpawner>(ctx.Create("SkillSpawner")));
    game.SetPickUpSpawner(&ctx.Add<fendrel::PickUpSpawner>(ctx.Create("PickUpSpawner")));
    game.SetHUDInitializer(&AddHud(ctx));
    AddAmbientBed(ctx);
    AddSun(ctx);
    // With a player: the rig sits on the player object, and the player manager is created inside
    // this call. The returned struct holds plain pointers to scene objects, passed straight on to
    // the installer.
    const FlightParts flight = AddFlight(ctx, true);
    game.SetFollowingCamera(flight.followingCamera);
    game.SetAircraftSpawner(flight.aircraftSpawner);
    game.SetInputHandler(flight.inputHandler);

    ctx.Add<fendrel::ScreenshotManager>(ctx.Create("ScreenshotManager"));
    // Comes after the installer has received its last reference, so keep new setup above it.
    ctx.Add<fendrel::GameBootstrapper>(ctx.Create("GameBootstrapper"));
}

void BuildGameplayScene(engine::BuildContext& ctx) {
    engine::GameObject& installers = ctx.Create("Installers");
    auto& signals = ctx.Add<fendrel::SignalsInstaller>(installers);
    auto& gameplay = ctx.Add<fendrel::GameplayInstaller>(installers);
    ctx.AddInstaller(signals);
    ctx.AddInstaller(gameplay);

    gameplay.SetUIManager(&AddUIManager(ctx, false));
    // Null selects the empty tutorials manager, so the installer still gets a real object though
    // this scene has no tutorials.
    gameplay.SetTutorialsManager(&AddTutorials(ctx, nullptr));
    gameplay.SetProjectileSpawner(&ctx.Add<fendrel::ProjectileSpawner>(ctx.Create("ProjectileSpawner")));
    gameplay.SetDamageTextSpawner(&AddDamageTextSpawner(ctx));
    gameplay.SetLevelInitializer(&ctx.Add<fendrel::LevelInitializer>(ctx.Create("LevelInitializer")));
    gameplay.SetSkillSpawner(&ctx.Add<fendrel::SkillSpawner>(ctx.Create("SkillSpawner")));
    gameplay.SetPickUpSpawner(&ctx.Add<fendrel::PickUpSpawner>(ctx.Create("PickUpSpawner")));
    gameplay.SetHUDInitializer(&AddHud(ctx));
    // Supplies the sea, the pylons and the sun, so there is no separate AddSun call as in the game
    // scene.
    AddStandInTrack(ctx);
    const FlightParts flight = AddFlight(ctx, false);
    gameplay.SetFollowingCamera(flight.followingCamera);
    gameplay.SetAircraftSpawner(flight.aircraftSpawner);
    gameplay.SetInputHandler(flight.inputHandler);
    gameplay.SetAvoidanceManager(&ctx.Add<fendrel::AvoidanceManager>(ctx.Create("AvoidanceManager")));

    ctx.Add<fendrel::GameplayBootstrapper>(ctx.Create("GameplayBootstrapper"));
}

// Ties scene names to builder functions. Only the function addresses are handed over, so no scene
// is built here; this has to run before a scene is requested by one of these names.
void RegisterScenes() {
    engine::SceneRegistry::Register("project", &BuildProjectContext);
    engine::SceneRegistry::Register("boot", &BuildBootScene);
    engine::SceneRegistry::Register("game", &BuildGameScene);
    engine::SceneRegistry::Register("gameplay", &BuildGameplayScene);
    RegisterTabBarRules();
}

}  // namespace content
