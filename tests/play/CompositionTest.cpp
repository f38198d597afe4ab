// The composition of the shipped game: every binding of the project context and of the "Game" and
// "Gameplay" scenes resolves, in the order the installers make them, to the class that serves it in
// the game, never to a development stand-in or a missing object.
#include "tests/play/PlaySupport.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"
#include "engine/math/Clock.h"
#include "engine/math/Random.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Factories/DependencyFactories/ISceneDependencyFactory.h"
#include "game/Scripts/Factories/States/IStateFactory.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/AvoidanceSystem/IAvoidable.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/GameModeSystem/IGameModeSelector.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/LevelSystem/ILevelInitializer.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/PickUpSystem/IPickUpSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/ISkillSpawner.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/AssetManagement/Catalogue/IContentCatalogue.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetsProvider.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/IMusicPlayer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/Input/MobileInput.h"
#include "game/Scripts/Services/Offline/IOfflineService.h"
#include "game/Scripts/Services/ProjectInitialization/ISystemsInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/HUDSystem/IHUDInitializer.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using playtest::GameRun;
using playtest::TempFolder;

// One binding: its contract, how to resolve it, and the class that serves it in the game.
struct Binding {
    // Type name of the contract, used as the label in failure messages; it takes no part in the
    // comparison.
    std::string contract;
    // A plain function pointer rather than a template parameter, so rows for unrelated contract
    // types fit in one vector. Each row points at its own instantiation of ServedBy.
    std::string (*resolve)(engine::Container&);
    // Must be the fully qualified name, such as "fendrel::MainPool", because it is compared as
    // text with the name of the resolved object's type.
    std::string served;
};

// Resolves the contract and names the class of the object behind it. Typeid on a reference to a
// polymorphic type looks at the object, so an interface yields its implementation; for a type
// without virtual functions it would yield T itself.
template <class T>
std::string ServedBy(engine::Container& container) {
    // Bound to a reference on purpose: copying into a T would lose the implementing class, or not
    // compile for an interface.
    T& served = container.Resolve<T>();
    return engine::TypeName(typeid(served));
}

// Builds one row from the contract type and the bare class name: Bound<IPool>("MainPool") expects
// "fendrel::MainPool". The fixed prefix means a class from another namespace can't be listed this
// way, which is why the engine's own services are checked separately in the test.
template <class T>
Binding Bound(std::string served) {
    return {engine::TypeName<T>(), &ServedBy<T>, "fendrel::" + std::move(served)};
}

// Each binding, in order: a missing one throws, naming the contract; a stand-in names its class.
void ExpectServed(engine::Container& container, const std::vector<Binding>& bindings) {
    // Failures here are non-fatal, so one run reports all the wrong rows of a list and not just
    // the first.
    for (const Binding& binding : bindings) {
        // The try sits inside the loop so that a contract that fails to resolve costs its own row
        // only; around the loop it would hide the rows after it.
        try {
            EXPECT_EQ(binding.resolve(container), binding.served) << binding.contract;
        } catch (const engine::ResolveError& error) {
            // Only a resolve error becomes a labelled failure. Any other exception leaves the
            // function and ends the test.
            ADD_FAILURE() << binding.contract << ": " << error.what();
        }
    }
}

// Fetches the container of a loaded scene by name. Call it once the scene is known to be there:
// the test first waits for a state or for the scene itself. The ASSERT_ macros return without a
// value, so they can't be used in a function that returns a reference.
engine::Container& SceneContainer(GameRun& run, const char* name) {
    engine::Scene* scene = run.Engine().FindScene(name);
    EXPECT_NE(scene, nullptr) << name;
    engine::SceneContext* context = scene != nullptr ? engine::SceneContext::Find(*scene) : nullptr;
    EXPECT_NE(context, nullptr) << name;
    return context->GetContainer();
}

// The project's own, then the SDK's adapters, then the platform's.
const std::vector<Binding>& ProjectBindings() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. The rows are resolved from top to bottom; a new project binding belongs at its
    // installer's position, not at the end.
    static const std::vector<Binding> bindings{
        Bound<fendrel::IAssetManager>("AssetManager"),
        Bound<fendrel::ICoroutineRunner>("CoroutineRunner"),
        Bound<fendrel::IScreenFader>("AlphaScreenFader"),
        Bound<fendrel::IOfflineService>("OfflineService"),
        Bound<fendrel::IUIBlocker>("UIBlocker"),
        Bound<fendrel::IPool>("MainPool"),
        Bound<fendrel::AudioSettingsChanger>("AudioSettingsChanger"),
        Bound<fendrel::IMusicPlayer>("MusicPlayer"),
        Bound<fendrel::ISfxPlayer>("SfxPlayer"),
        Bound<fendrel::IVfxSpawner>("VfxSpawner"),
        Bound<fendrel::IInventory>("Inventory"),
        Bound<fendrel::IAircraftInitializer>("AircraftInitializer"),
        Bound<fendrel::IWeaponInitializer>("WeaponInitializer"),
        Bound<fendrel::IGameUpgradeInitializer>("GameUpgradeInitializer"),
        Bound<fendrel::IStatInitializer>("StatInitializer"),
        Bound<fendrel::IDailyRewardManager>("DailyRewardManager"),
        Bound<fendrel::ILootManager>("LootManager"),
        Bound<fendrel::IMessageNotificator>("MessageNotificator"),
        Bound<fendrel::ISkillInitializer>("SkillInitializer"),
        Bound<fendrel::ITransientInventory>("TransientInventory"),
        Bound<fendrel::IChapterManager>("ChapterManager"),
        Bound<fendrel::ISaveLoadService>("AutoSaveLoadService"),
        Bound<fendrel::ISceneLoader>("SceneLoader"),
        Bound<fendrel::IAssetsProvider>("AssetsProvider"),
        Bound<fendrel::IHapticsService>("HapticsService"),
        Bound<fendrel::IGameModeSelector>("GameModeSelector"),
        Bound<fendrel::IContentCatalogue>("LocalContentCatalogue"),
        Bound<fendrel::IAnalyticsService>("MirelleAnalyticsService"),
        Bound<fendrel::ISystemsInitializer>("MirelleSystemsInitializer"),
    };
    return bindings;
}

// What both scenes bind, in the "Game" scene's order.
std::vector<Binding> SceneBindings(bool game) {
    // Pass true for "Game" and false for "Gameplay". Fourteen rows are common; "Game" adds five
    // for 19 in all, and "Gameplay" adds one for 15. The list is returned by value because it
    // differs between the two calls.
    std::vector<Binding> bindings{Bound<fendrel::IUIManager>("UIManager"),
                                  Bound<fendrel::IFollowingCamera>("FollowingCamera")};
    // The extra rows are pushed where they occur and not gathered at the end, which would break
    // the installers' order that the list follows.
    if (game) {
        bindings.push_back(Bound<fendrel::IUIObjectRender>("UIObjectRender"));
        bindings.push_back(Bound<fendrel::ISceneDependencyFactory>("SceneDependencyFactory"));
    }
    bindings.push_back(Bound<fendrel::TutorialsManager>("TutorialsManager"));
    bindings.push_back(Bound<fendrel::IAircraftSpawner>("AircraftSpawner"));
    if (game) {
        bindings.push_back(Bound<fendrel::IEnvironmentSpawner>("EnvironmentSpawner"));
        bindings.push_back(Bound<fendrel::IWeaponSpawner>("WeaponSpawner"));
    }
    bindings.push_back(Bound<fendrel::IProjectileSpawner>("ProjectileSpawner"));
    bindings.push_back(Bound<fendrel::ISkillSpawner>("SkillSpawner"));
    bindings.push_back(Bound<fendrel::IPickUpSpawner>("PickUpSpawner"));
    bindings.push_back(Bound<fendrel::IInputHandler>("InputHandler"));
    bindings.push_back(Bound<fendrel::IDamageTextSpawner>("UIDamageTextSpawner"));
    bindings.push_back(Bound<fendrel::IHUDInitializer>("HUDInitializer"));
    bindings.push_back(Bound<fendrel::ILevelInitializer>("LevelInitializer"));
    // On the desktop every receiver but the keyboard input itself gets the keyboard input, which
    // wraps the touch input.
    bindings.push_back(Bound<fendrel::IInputService>("PCInput"));
    // Here the contract is the concrete class itself. The row shows that the touch input can still
    // be resolved directly although IInputService leads to the keyboard input.
    bindings.push_back(Bound<fendrel::MobileInput>("MobileInput"));
    // Exactly one of these two is expected in each scene. The test also asserts that "Gameplay"
    // has no binding for the state machine.
    if (game) {
        bindings.push_back(Bound<fendrel::GameStateMachine>("GameStateMachine"));
    } else {
        bindings.push_back(Bound<fendrel::IAvoidableManager>("AvoidanceManager"));
    }
    bindings.push_back(Bound<fendrel::IStateFactory>("StateFactory"));
    return bindings;
}

// One run serves all three containers: the project's, then that of "Game", and last that of
// "Gameplay", which has to be loaded by hand. ExpectServed covers listed contracts; the checks
// between its calls cover engine types and bindings that must be absent.
TEST(Composition, EveryBindingOfTheProjectAndBothScenesIsServedByTheGamesOwnClass) {
    TempFolder save("composition");
    // Declared before the run because locals are destroyed in reverse order: the folder has to
    // outlive the game that saves into it.
    GameRun run(save.Path());
    // Fatal, with the start's own message, since without a started game there is no container to
    // ask.
    ASSERT_TRUE(run.start.started) << run.start.message;
    // An empty save folder leads to this state without any input. GameplayState belongs to the
    // flight in the "Game" scene; it is not a sign that the scene named "Gameplay" is loaded.
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    engine::Container& project = run.Project();
    ExpectServed(project, ProjectBindings());
    // Compares addresses, not class names: a second generator of the same class would pass a name
    // check but would not be the shared default one.
    EXPECT_EQ(&project.Resolve<engine::IRandom>(), &engine::DefaultRandom());
    // The full name is written out because Bound would put the game's namespace in front of it.
    EXPECT_EQ(engine::TypeName(typeid(project.Resolve<engine::IClock>())), "engine::SystemClock");
    // Only presence is required here, so the lookup that yields null is used instead of the one
    // that throws.
    EXPECT_NE(project.TryResolve<engine::SaveFile>(), nullptr);

    engine::Container& game = SceneContainer(run, "Game");
    ExpectServed(game, SceneBindings(true));
    EXPECT_NE(game.TryResolve<engine::SignalBus>(), nullptr);

    // Nothing in the game loads the "Gameplay" scene; its bootstrapper's play handler does.
    fendrel::GameBootstrapper* bootstrapper = playtest::FindBootstrapper(run.Engine());
    // Fatal because the next line calls through the pointer.
    ASSERT_NE(bootstrapper, nullptr);
    bootstrapper->OnPlayButtonPressed();
    // The handler's return is not taken to mean that the scene is loaded, so frames run until the
    // scene can be found.
    ASSERT_TRUE(run.RunUntil([&] { return run.Engine().FindScene("Gameplay") != nullptr; }));
    run.Frames(5);
    engine::Container& gameplay = SceneContainer(run, "Gameplay");
    ExpectServed(gameplay, SceneBindings(false));
    EXPECT_NE(gameplay.TryResolve<engine::SignalBus>(), nullptr);
    // ExpectServed can't notice a surplus binding, as it looks only at the contracts it is given.
    // The absences are therefore asserted one by one, by asking for the registration without
    // resolving anything.
    EXPECT_FALSE(gameplay.HasBinding<fendrel::GameStateMachine>());
    // An environment spawner builds the saved level when it starts, and a level's weapon gates and
    // platforms need the weapon spawner this scene goes without: the scene builds no level.
    EXPECT_FALSE(gameplay.HasBinding<fendrel::IEnvironmentSpawner>());
    EXPECT_FALSE(gameplay.HasBinding<fendrel::IWeaponSpawner>());
    EXPECT_FALSE(gameplay.HasBinding<fendrel::IUIObjectRender>());
}

}  // namespace
