// The menu's catalogue screens and pop-ups and the revive screen, made from the shipped templates
// with injection on a fresh save, drawn by the GL renderer and compared with committed images.
#include "tests/play/CollectionScene.h"
#include "tests/play/GoldenSupport.h"

#include "content/prefabs/ScreenPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"
#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Screens/PitStopScreen.h"
#include "game/Scripts/UI/Screens/ReviveScreen.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A fresh save's services, bound as the game scene binds them, and the object renderer's stage.
struct MenuScene {
    // `details` is built first and supplies the fresh save. The body adds the run's inventory on
    // top of it and binds each service by interface, which must be done before Show instantiates a
    // view, since injection resolves against this container.
    explicit MenuScene(engine::Engine& engine) : details(engine) {
        playtest::FreshSave& save = details.save;
        // Created inactive so that Construct can hand over the main inventory before the component
        // is enabled.
        engine::GameObject& transientObject = engine::GameObject::Create("Transient", nullptr, false);
        transient = &transientObject.AddComponent<fendrel::TransientInventory>();
        transient->Construct(*save.inventory);
        transientObject.SetActive(true);
        container.Bind<fendrel::IUIManager>().FromInstance(save.uiManager);
        container.Bind<fendrel::IAircraftInitializer>().FromInstance(*save.aircraft);
        container.Bind<fendrel::ISkillInitializer>().FromInstance(*save.skills);
        container.Bind<fendrel::ISaveLoadService>().FromInstance(save.save);
        container.Bind<fendrel::IInventory>().FromInstance(*save.inventory);
        container.Bind<fendrel::IHapticsService>().FromInstance(haptics);
        container.Bind<fendrel::ITransientInventory>().FromInstance(*transient);
        container.Bind<fendrel::IUIObjectRender>().FromInstance(*details.stage.render);
    }

    // The catalogue view under `key`, made and shown.
    template <class T>
    T& Show(engine::Engine& engine, const char* key, const std::function<void(T&)>& before = nullptr) {
        // The template is loaded by key from the assets of this engine and instantiated through
        // the container, which is how the view gets its services. A key that loads nothing, or a
        // template without a T, is not handled: both pointers are dereferenced directly.
        const auto* prefab = engine.Service<engine::Assets>().Load<engine::Prefab>(key);
        T& view = *container.InstantiatePrefab(*prefab).GetComponent<T>();
        // Runs between injection and Show, the place for anything the view must have before it
        // opens. The default nullptr makes an empty function, which tests false and is skipped.
        if (before) {
            before(view);
        }
        view.Show();
        return view;
    }

    // Declared first and so destroyed last: the container, which is bound to objects inside it,
    // goes away before it does.
    playtest::DetailsScene details;
    uitest::CountingHaptics haptics;
    fendrel::TransientInventory* transient = nullptr;
    engine::Container container{nullptr, "scene"};
};

void ExpectScreenMatches(const std::string& golden,
                         const std::function<void(engine::Engine&, MenuScene&)>& show, int frames = 40) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, frames,
        [&](engine::Engine& engine) {
            auto scene = std::make_shared<MenuScene>(engine);
            show(engine, *scene);
            // Hands the whole scene over as an untyped owner, so the services bound by reference
            // stay alive beyond this lambda.
            return std::shared_ptr<void>(scene);
        },
        image);
    if (!drawn) {
        // Leaves this helper alone; the tests do nothing after calling it.
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, golden));
}

TEST(ScreenGolden, TheAircraftScreenOnAFreshSave) {
    ExpectScreenMatches("aircraft_screen", [](engine::Engine& engine, MenuScene& scene) {
        scene.Show<fendrel::AircraftScreen>(engine, content::kAircraftScreenKey);
    });
}

TEST(ScreenGolden, TheSkillScreenOnAFreshSave) {
    ExpectScreenMatches("skill_screen", [](engine::Engine& engine, MenuScene& scene) {
        scene.Show<fendrel::SkillScreen>(engine, content::kSkillScreenKey);
    });
}

// The screen is shown first and the pop-up second, to lie over it. The aircraft is selected
// between the two, because the pop-up is given no aircraft by the test and depends on the
// selection in the shared save.
TEST(ScreenGolden, PipitsOverviewOverTheAircraftScreen) {
    ExpectScreenMatches("aircraft_overview", [](engine::Engine& engine, MenuScene& scene) {
        scene.Show<fendrel::AircraftScreen>(engine, content::kAircraftScreenKey);
        scene.details.save.aircraft->SetSelectedAircraft("plane_pipit");
        scene.Show<fendrel::AircraftOverviewPopUp>(engine, content::kAircraftOverviewKey);
    });
}

// Same order as for the aircraft: screen, then selection, then pop-up.
TEST(ScreenGolden, TailwindsOverviewOverTheSkillScreen) {
    ExpectScreenMatches("skill_overview", [](engine::Engine& engine, MenuScene& scene) {
        scene.Show<fendrel::SkillScreen>(engine, content::kSkillScreenKey);
        scene.details.save.skills->SetSelectedSkill("skill_tailwind");
        scene.Show<fendrel::SkillOverviewPopUp>(engine, content::kSkillOverviewKey);
    });
}

TEST(ScreenGolden, ThePitStopFromTheMenuWithNoRunCoins) {
    ExpectScreenMatches("pitstop_screen", [](engine::Engine& engine, MenuScene& scene) {
        scene.Show<fendrel::PitStopScreen>(engine, content::kPitStopScreenKey,
                                           [&](fendrel::PitStopScreen& screen) {
                                               // Set before Show, so the cards come from the save's
                                               // own generator when the shop opens and repeat from
                                               // run to run. No coins are added in this scene.
                                               screen.PitStopView()->SetRandom(&scene.details.save.random);
                                           });
    });
}

TEST(ScreenGolden, TheReviveScreenAtTheStartOfItsCountdown) {
    ExpectScreenMatches("revive_screen", [](engine::Engine& engine, MenuScene& scene) {
        // With the default 40 frames the image falls about two thirds of a second after Show, at
        // sixty frames a second, so the countdown has already been running for that long.
        scene.Show<fendrel::ReviveScreen>(engine, content::kReviveScreenKey);
    });
}

}  // namespace
