// Every text of the shipped UI reads on a phone: at least 36 px at the 1080 x 1920 reference, in
// the UI font; every plain button answers a tap with the shared squash. Walks every template of the
// catalogue and every object of the running game.
#include "tests/play/PlaySupport.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"
#include "game/Scripts/UI/Buttons/MissionViewButton.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

void CheckTexts(const engine::GameObject& root, const std::string& where, int& checked) {
    std::vector<engine::ui::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    for (const engine::ui::Text* text : texts) {
        ++checked;
        EXPECT_GE(text->FontSize(), content::ui::kMinTextSize)
            << where << ": '" << text->GetGameObject().Name() << "' is too small";
        EXPECT_EQ(text->GetFont(), content::ui::UiFont().get())
            << where << ": '" << text->GetGameObject().Name() << "' is not in the UI font";
        for (const char32_t point : CodePoints(text->GetText())) {
            EXPECT_TRUE(content::ui::UiFont()->HasGlyph(point))
                << where << ": '" << text->GetGameObject().Name() << "' shows U+" << std::hex
                << static_cast<uint32_t>(point) << ", which the UI font lacks";
        }
    }
}

// Every shipped tree: each catalogue template, named by its key, then the running game scene's roots.
template <class Check>
void ForEachShippedTree(playtest::GameRun& run, Check check) {
    engine::Assets& assets = run.Engine().Service<engine::Assets>();
    for (const engine::CatalogueEntry& entry : assets.GetCatalogue().Entries()) {
        if (entry.kind == engine::AssetKind::Prefab) {
            check(assets.Load<engine::Prefab>(entry.key)->Template(), entry.key);
        }
    }
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        check(*root, "Game scene");
    }
}

TEST(UiLegibility, EveryTextIsAtLeast36PxInTheUiFont) {
    playtest::TempFolder save("legible");
    playtest::GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    int checked = 0;
    ForEachShippedTree(run, [&](const engine::GameObject& root, const std::string& where) {
        CheckTexts(root, where, checked);
    });
    EXPECT_GT(checked, 0);
}

// Adds the button that `pick` names on every TOwner below `root`.
template <class TOwner, class TPick>
void Keep(const engine::GameObject& root, std::set<const engine::ui::Button*>& kept, TPick pick) {
    std::vector<TOwner*> owners;
    root.GetComponentsInChildren(owners, true);
    for (const TOwner* owner : owners) {
        kept.insert(pick(*owner));
    }
}

// The buttons that keep no squash, each for its reason.
std::set<const engine::ui::Button*> Exceptions(const engine::GameObject& root) {
    std::set<const engine::ui::Button*> kept;
    // The claim button bounces while a reward waits.
    Keep<fendrel::DailyRewardProgressDisplay>(root, kept,
                                              [](const auto& d) { return d.GetParts().button.Get(); });
    // The tutorial's tap passes through to the control under its hole, which gives its own feedback.
    Keep<fendrel::CutoutTutorialView>(root, kept, [](const auto& t) { return t.TapButton(); });
    // A card's face: the card scales it in and out.
    Keep<fendrel::SkillCardView>(root, kept, [](const auto& c) { return c.GetParts().button.Get(); });
    // The crate answers each tap with its own animation and sounds.
    Keep<fendrel::LootBoxPopUp>(root, kept, [](const auto& b) { return b.UpgradeButton(); });
    // A tab grows and shrinks with its own select animation.
    Keep<fendrel::TabMenuButton>(root, kept, [](const auto& t) { return t.GetParts().button.Get(); });
    // A mission row of the progress list does nothing when tapped.
    Keep<fendrel::MissionViewButton>(root, kept, [](const auto& r) { return r.GetParts().button.Get(); });
    return kept;
}

void CheckFeedback(const engine::GameObject& root, const std::string& where, int& checked) {
    const std::set<const engine::ui::Button*> kept = Exceptions(root);
    std::vector<engine::ui::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (const engine::ui::Button* button : buttons) {
        const auto* feedback = button->GetGameObject().GetComponent<fendrel::ButtonScaleAnimation>();
        if (kept.count(button) != 0) {
            EXPECT_EQ(feedback, nullptr) << where << ": '" << button->GetGameObject().Name()
                                         << "' has its own feedback and squashes too";
            continue;
        }
        ++checked;
        ASSERT_NE(feedback, nullptr) << where << ": '" << button->GetGameObject().Name()
                                     << "' gives no click feedback";
        EXPECT_NE(feedback->Sfx(), nullptr) << where << ": '" << button->GetGameObject().Name() << "'";
    }
}

TEST(UiClickFeedback, EveryPlainButtonSquashes) {
    playtest::TempFolder save("squash");
    playtest::GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    int checked = 0;
    ForEachShippedTree(run, [&](const engine::GameObject& root, const std::string& where) {
        CheckFeedback(root, where, checked);
    });
    EXPECT_GT(checked, 20);
}

TEST(UiViews, EveryViewOfTheContainerIsATemplateOfItsClass) {
    playtest::TempFolder save("views");
    playtest::GameRun run(save.Path());
    engine::Assets& assets = run.Engine().Service<engine::Assets>();
    const auto* views = assets.Load<fendrel::UIViewContainer>("ui_views");
    ASSERT_NE(views, nullptr);
    EXPECT_GT(views->UIAssetReferences().Count(), 0u);
    for (const auto& pair : views->UIAssetReferences()) {
        EXPECT_NE(assets.GetCatalogue().Find(pair.Value.RuntimeKey()), nullptr) << pair.Value.RuntimeKey();
        // The UI manager finds the entry by the class of the view it loads.
        const auto* prefab = assets.Load<engine::Prefab>(pair.Value.RuntimeKey());
        ASSERT_NE(prefab, nullptr) << pair.Value.RuntimeKey();
        EXPECT_TRUE(fendrel::UIViewContainer::IsViewOf(prefab->Template(), pair.Key))
            << pair.Value.RuntimeKey() << " is not a " << fendrel::UINameText(pair.Key);
    }
}

}  // namespace
