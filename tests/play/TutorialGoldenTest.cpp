// The game's tutorials: refused at load when a tutorial would never count as passed or two share an
// id.
#include "content/ContentLibrary.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectRewardTutorial.h"
#include "game/Scripts/UI/Tutorials/TutorialStepOneButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <vector>

namespace {

// Three tutorials: one saving at 0, one saving past its two steps, and a third reusing the first's id.
void BuildBrokenTutorials(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& manager = ctx.Add<fendrel::TutorialsManager>(root);
    std::vector<engine::Ref<fendrel::TutorialBase>> list;
    // Each tuple is id, step count and save index, and a valid index runs from 1 to the step
    // count. So 0 of 1 is too low and 3 of 2 too high, while 1 of 1 is valid and leaves the
    // repeated id as the third tutorial's only problem.
    for (auto [id, steps, saveAt] :
         {std::tuple{"first", 1, 0}, std::tuple{"second", 2, 3}, std::tuple{"first", 1, 1}}) {
        engine::GameObject& go = ctx.Create(id, &root.GetTransform());
        auto& tutorial = ctx.Add<fendrel::CollectRewardTutorial>(go);
        tutorial.SetTutorialId(id);
        std::vector<engine::Ref<fendrel::TutorialStepBase>> made;
        for (int i = 0; i < steps; ++i) {
            // Each step gets its own child object below its tutorial, so "second" has two children
            // named "step".
            made.emplace_back(
                &ctx.Add<fendrel::TutorialStepOneButton>(ctx.Create("step", &go.GetTransform())));
        }
        tutorial.SetTutorialSteps(made);
        tutorial.SetTutorialStepIndexToSaveAt(saveAt);
        list.emplace_back(&tutorial);
    }
    manager.SetTutorials(list);
}

TEST(Tutorials, AreRefusedAtLoadWhenOneWouldNeverPassOrTwoShareAnId) {
    engine::Engine engine;
    content::RegisterAll();
    // Registered under a name of its own; the manifest below maps the key 'ui_tutorials' to it,
    // and the messages quote that key. It must be in place before the validator runs.
    engine::PrefabRegistry::Register("broken_tutorials", &BuildBrokenTutorials);
    fendreltest::TempFolder folder;
    std::ofstream(folder.Path() / "manifest.json") << R"({"prefabs": {"ui_tutorials": "broken_tutorials"}})";
    const engine::Catalogue catalogue = engine::Catalogue::Open(folder.Path().string());
    const engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
    // The registry is shared by the whole process, so the builder is taken out before any check
    // can end the test, and later tests do not meet it. The report is held by value and stays
    // usable.
    engine::PrefabRegistry::Unregister("broken_tutorials");
    using ::testing::HasSubstr;
    const std::string text = report.ToString();
    EXPECT_THAT(text,
                HasSubstr("manifest.json: prefab 'ui_tutorials': tutorial 'first': "
                          "_tutorialStepIndexToSaveAt: is between 1 and its step count (0 of 1 steps)"));
    EXPECT_THAT(text,
                HasSubstr("manifest.json: prefab 'ui_tutorials': tutorial 'second': "
                          "_tutorialStepIndexToSaveAt: is between 1 and its step count (3 of 2 steps)"));
    EXPECT_THAT(text, HasSubstr("manifest.json: prefab 'ui_tutorials': _tutorialId: tutorial ids are unique "
                                "('first' is used twice)"));
    // Two bad indexes and one repeated id: the pair sharing an id is reported once, not once for
    // each tutorial, and nothing else is refused.
    EXPECT_EQ(report.problems.size(), 3u) << text;
}

}  // namespace
