/*
 * Builds a display with a text label and a progress bar as children, sends it one update and
 * checks that both show it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

TEST(WeaponUpgradeProgressDisplay, FillsTheBarAndShowsTheLevel) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Display");
    auto& label = engine::GameObject::Create("Level", &go.GetTransform()).AddComponent<engine::TextMesh>();
    auto& bar =
        engine::GameObject::Create("Bar", &go.GetTransform()).AddComponent<fendrel::ProgressBarDisplay>();
    auto& display = go.AddComponent<fendrel::WeaponUpgradeProgressDisplay>();
    display.SetParts(&label, &bar);

    display.UpdateView(0.5f, 2);
    // The bar is read only after 0.2 s of frames, so the test does not require it to reach 0.5
    // within UpdateView.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_NEAR(bar.CurrentProgress(), 0.5f, 1e-5f);
    EXPECT_EQ(label.Text(), "2");
}

}  // namespace
}  // namespace fendreltest
