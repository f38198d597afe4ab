// The home board, the flight's top bar, each pop-up of the menus and the toast, drawn by the GL
// renderer from the running game and compared with committed images. The save is fixed (the
// introduction passed, or fresh for the flight) and the daily progress is set after the start, so
// the day the test runs on does not show; the random generator starts from a fixed seed.
#include "tests/play/GoldenSupport.h"
#include "tests/play/MenuSaves.h"
#include "tests/play/PlaySupport.h"

#include "content/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Random.h"
#include "engine/platform/SaveFolder.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using playtest::TempFolder;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// What the test does at a frame of the run (counted from the start).
using Script = std::map<int, std::function<void(engine::Engine&)>>;

void Tap(float x, float y) {
    engine::ui::EventSystem::Current().Tap({x * kWidth, y * kHeight});
}

engine::Container& Project(engine::Engine& engine) {
    return engine.Service<engine::ProjectContext>().GetContainer();
}

// Runs the game from `saveFolder` for `frames` frames in a hidden GL window, with the script's
// steps, and reads the screen at the end.
// Runs each frame's step of the script before the frame's input.
class ScriptRunner final : public engine::IEngineSystem {
public:
    ScriptRunner(engine::Engine& engine, const Script& script) : _engine(engine), _script(script) {}
    void OnPhase(engine::EnginePhase) override {
        if (auto it = _script.find(_frame); it != _script.end()) {
            it->second(_engine);
        }
        ++_frame;
    }

private:
    engine::Engine& _engine;
    const Script& _script;
    int _frame = 0;
};

// Runs the game from `saveFolder` in a hidden GL window, with the script's steps, and reads the
// screen after each of `frames`.
bool DrawGameAt(const std::filesystem::path& saveFolder, const std::vector<int>& frames, const Script& script,
                std::vector<engine::Image>& images) {
    return playtest::DrawOffscreenAt(
        kWidth, kHeight, frames,
        [&](engine::Engine& engine) {
            engine::SaveFolder::SetOverride(saveFolder);
            // The loot box's rarity rolls come from it.
            engine::DefaultRandom().InitState(1);
            const content::StartResult start =
                content::GameHost::Start(engine, fendreltest::kShippedContent.string());
            EXPECT_TRUE(start.started) << start.message;
            auto runner = std::make_shared<ScriptRunner>(engine, script);
            engine.RegisterSystem(engine::EnginePhase::PlatformEvents, runner.get());
            return std::shared_ptr<void>(runner.get(), [runner, &engine](void*) {
                engine.UnregisterSystem(runner.get());
                engine::SaveFolder::SetOverride({});
            });
        },
        images);
}

bool DrawGame(const std::filesystem::path& saveFolder, int frames, const Script& script,
              engine::Image& image) {
    std::vector<engine::Image> images;
    if (!DrawGameAt(saveFolder, {frames}, script, images)) {
        return false;
    }
    image = std::move(images.front());
    return true;
}

// `globalLevel` 2 and later: past the first level, where the home screen's tutorials are due.
void PassIntroduction(const std::filesystem::path& folder, int globalLevel = 1) {
    playtest::GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
        fendrel::TutorialsManager::GameplayIntroTutorialId);
    saveLoad.PersistentData().ProgressData.GlobalLevel = globalLevel;
    saveLoad.Save();
}

// The top `rows` rows of an image (the whole image for 0).
engine::Image TopRows(const engine::Image& image, int rows) {
    if (rows <= 0 || rows >= image.height) {
        return image;
    }
    engine::Image top;
    top.width = image.width;
    top.height = rows;
    const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(image.height - rows) * image.width;
    top.pixels.assign(from, image.pixels.end());
    return top;
}

void Expect(const char* name, int frames, Script script, bool introduced = true, int topRows = 0) {
    TempFolder save(name);
    if (introduced) {
        PassIntroduction(save.Path());
    }
    engine::Image image;
    if (!DrawGame(save.Path(), frames, script, image)) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(TopRows(image, topRows), name));
}

// Three levels finished today: the first two boxes earned.
void ThreeLevels(engine::Engine& engine) {
    Project(engine).Resolve<fendrel::IDailyRewardManager>().Complete(3);
}

TEST(MenuGolden, TheHomeBoard) {
    Expect("home_board", 150, {{100, ThreeLevels}});
}

// Past the introduction at GlobalLevel 2 and mission 3, every tab open, with coins and cards for
// an aircraft and a skill upgrade.
void OpenEveryTab(const std::filesystem::path& folder) {
    playtest::GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    playtest::SetMenuProgress(saveLoad.PersistentData(), 2, 3);
    std::vector<fendrel::InventorySlot>& slots = first.Project().Resolve<fendrel::IInventory>().GetAllSlots();
    slots[0].AddAmount(5000);  // coins
    slots[3].AddAmount(500);   // plane cards
    slots[5].AddAmount(500);   // skill cards
    saveLoad.Save();
}

// The bottom `rows` rows of an image.
engine::Image BottomRows(const engine::Image& image, int rows) {
    engine::Image bottom;
    bottom.width = image.width;
    bottom.height = rows;
    bottom.pixels.assign(image.pixels.begin(),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(rows) * image.width);
    return bottom;
}

TEST(MenuGolden, TheTabBarWithEveryTabOpen) {
    TempFolder save("home_tabs_open");
    OpenEveryTab(save.Path());
    engine::Image image;
    if (!DrawGame(save.Path(), 150, {{100, ThreeLevels}}, image)) {
        GTEST_SKIP() << "no GL here";
    }
    // The bar and a strip of the board above it.
    EXPECT_TRUE(playtest::MatchesGolden(BottomRows(image, 160), "tab_bar_open"));
}

TEST(MenuGolden, TheFlightsTopBar) {
    // The flight below it is the flight tests' to compare.
    Expect("top_bar", 150, {}, false, 140);
}

TEST(MenuGolden, TheSettingsPopUpWithBothSoundsMuted) {
    Expect("settings_popup", 190,
           {{110, [](engine::Engine&) { Tap(0.91f, 0.955f); }},
            {150, [](engine::Engine&) { Tap(0.19f, 0.60f); }},
            {152, [](engine::Engine&) { Tap(0.19f, 0.52f); }}});
}

TEST(MenuGolden, ThePausePopUp) {
    Expect("pause_popup", 190, {{110, [](engine::Engine&) { Tap(0.08f, 0.955f); }}}, false);
}

TEST(MenuGolden, TheProgressPopUp) {
    Expect("progress_popup", 190, {{110, [](engine::Engine&) { Tap(0.50f, 0.82f); }}});
}

TEST(MenuGolden, TheLootBoxPopUpAfterTwoTaps) {
    Expect("loot_box_popup", 260,
           {{100, ThreeLevels},
            {110, [](engine::Engine&) { Tap(0.86f, 0.70f); }},
            {190, [](engine::Engine&) { Tap(0.50f, 0.52f); }},
            {200, [](engine::Engine&) { Tap(0.50f, 0.52f); }}});
}

TEST(MenuGolden, TheLootItemPopUp) {
    Script script{{100, ThreeLevels}, {110, [](engine::Engine&) { Tap(0.86f, 0.70f); }}};
    for (int frame = 190; frame <= 230; frame += 10) {
        script[frame] = [](engine::Engine&) { Tap(0.50f, 0.52f); };
    }
    Expect("loot_item_popup", 370, std::move(script));
}

// Play, then the level's end as the finish raises it: flying there takes thousands of frames.
template <class TSignal>
Script EndTheLevel() {
    return {
        {100, [](engine::Engine&) { Tap(0.50f, 0.17f); }},
        {160, [](engine::Engine& engine) {
             engine::Scene* game = engine.FindScene("Game");
             ASSERT_NE(game, nullptr);
             engine::SceneContext::Find(*game)->GetContainer().Resolve<engine::SignalBus>().Fire<TSignal>();
         }}};
}

TEST(MenuGolden, TheWinScreen) {
    Expect("win_screen", 400, EndTheLevel<fendrel::WinLevelSignal>());
}

TEST(MenuGolden, TheLoseScreen) {
    Expect("lose_screen", 400, EndTheLevel<fendrel::LoseLevelSignal>());
}

TEST(MenuGolden, TheToast) {
    Expect("toast", 150, {{110, [](engine::Engine& engine) {
                               Project(engine).Resolve<fendrel::IMessageNotificator>().ShowNotification(
                                   "All daily rewards collected!", 1.0f);
                           }}});
}

// Each step of the home screen's tutorials, from a save past the first level, each shot just
// before its tap: the overlay on the claim button, the hand and chat bot by the crate, the hand by
// COLLECT; the overlay on the aircraft tab, Pipit's tile, its upgrade, EQUIP, the home tab; on the
// skill tab, Tailwind's tile, its upgrade, the home tab.
TEST(MenuGolden, TheTutorialSteps) {
    TempFolder save("tutorials");
    PassIntroduction(save.Path(), 2);
    const auto tap = [](float x, float y) { return [x, y](engine::Engine&) { Tap(x, y); }; };
    Script script{{150, tap(0.86f, 0.70f)}};
    for (int frame = 250; frame <= 290; frame += 10) {
        script[frame] = tap(0.50f, 0.52f);
    }
    script[450] = tap(0.50f, 0.20f);
    std::vector<std::pair<int, const char*>> shots{
        {140, "tutorial_claim"}, {240, "tutorial_crate"}, {440, "tutorial_collect"}};
    const struct {
        float x, y;
        const char* name;
    } overlaySteps[] = {{0.32f, 0.035f, "tutorial_aircraft_tab"},    {0.25f, 0.70f, "tutorial_pipit_tile"},
                        {0.30f, 0.20f, "tutorial_aircraft_upgrade"}, {0.70f, 0.20f, "tutorial_equip"},
                        {0.50f, 0.035f, "tutorial_aircraft_home"},   {0.68f, 0.035f, "tutorial_skill_tab"},
                        {0.25f, 0.70f, "tutorial_tailwind_tile"},    {0.50f, 0.20f, "tutorial_skill_upgrade"},
                        {0.50f, 0.035f, "tutorial_skill_home"}};
    int frame = 550;
    for (const auto& step : overlaySteps) {
        shots.emplace_back(frame - 10, step.name);
        script[frame] = tap(step.x, step.y);
        frame += 100;
    }
    std::vector<int> frames;
    for (const auto& shot : shots) {
        frames.push_back(shot.first);
    }
    std::vector<engine::Image> images;
    if (!DrawGameAt(save.Path(), frames, script, images)) {
        GTEST_SKIP() << "no GL here";
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_TRUE(playtest::MatchesGolden(images[i], shots[i].second)) << shots[i].second;
    }
}

}  // namespace
