/*
 * Checks that UIBlocker counts its blocks and shows its image exactly while the count is above
 * zero. Each table row is a string of operations replayed on a fresh engine and blocker, followed
 * by a comparison of the final count and the image's active state.
 */
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

using namespace fendrel;

namespace {

// Ops: B = Block, U = Unblock, C = UnblockCompletely.
struct BlockCase {
    // Applied from left to right, one character per call; a character other than the three listed
    // is skipped without failing the test.
    std::string ops;
    int count;
    bool blocking;
};

class UIBlockerCounts : public ::testing::TestWithParam<BlockCase> {};

TEST_P(UIBlockerCounts, ImageShownWhileCountIsAboveZero) {
    const BlockCase& param = GetParam();
    engine::Engine engine;
    engine::GameObject& image = engine::GameObject::CreateWith<engine::ui::RectTransform>("block image");
    auto& blockImage = image.AddComponent<engine::ui::Image>();
    // Created inactive so that the image is assigned before activation sets the blocker up.
    engine::GameObject& host = engine::GameObject::Create("blocker", nullptr, false);
    UIBlocker& blocker = host.AddComponent<UIBlocker>();
    blocker.SetBlockImage(&blockImage);
    host.SetActive(true);  // created: count 0, image hidden
    // Checked before the first operation, so a row expecting a visible image proves that the
    // operations showed it.
    ASSERT_FALSE(image.ActiveSelf());

    for (char op : param.ops) {
        switch (op) {
            case 'B':
                blocker.Block();
                break;
            case 'U':
                blocker.Unblock();
                break;
            case 'C':
                blocker.UnblockCompletely();
                break;
        }
    }
    EXPECT_EQ(blocker.BlockState(), param.count);
    EXPECT_EQ(image.ActiveSelf(), param.blocking);
}

// The count never drops below zero: BUU goes 1, 0, 0 and UUB goes 0, 0, 1. If it could go
// negative, UUB would end at -1 and the later block would be lost. BCB goes 1, 0, 1, so a complete
// release does not stop later blocks from counting.
INSTANTIATE_TEST_SUITE_P(Table, UIBlockerCounts,
                         ::testing::Values(BlockCase{"B", 1, true},
                                           BlockCase{"BBU", 1, true},  // one release of two keeps it blocked
                                           BlockCase{"BBUU", 0, false},
                                           BlockCase{"BUU", 0, false},  // more releases than blocks stay at 0
                                           BlockCase{"UUB", 1, true},   // and do not eat a later block
                                           BlockCase{"BBBC", 0, false},  // released completely at any count
                                           BlockCase{"BCB", 1, true}));

}  // namespace
