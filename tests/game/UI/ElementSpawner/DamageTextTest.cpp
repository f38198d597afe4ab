/*
 * Checks how damage numbers are worded and sized, and how they are lent, moved and returned. A
 * request to the spawner takes a number from the pool, which then follows its rising world point
 * through the camera and goes back after a second of game time. A counting pool and a counting
 * camera stand in for the services, so the tests can see reuse and repeated lookups. The last test
 * covers preparing a label in advance, without a spawner.
 */
#include "tests/game/Support/FollowingCameraStub.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace fendreltest {
namespace {

using engine::Vector3;

struct NumberCase {
    float damage;
    std::string shown;
};
class DamageNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DamageNumber, RoundsHalfToEvenAndShortensLargeOnes) {
    EXPECT_EQ(fendrel::DamageText::NumberText(GetParam().damage), GetParam().shown);
}

// A value is rounded first and then raised to at least 1, so 0.4 and -7 both show "1". Halves go
// to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 9999 is still written in full, while for
// 12345 the expected text comes from the shared shortener, so this table does not fix its format.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageNumber,
    ::testing::Values(NumberCase{0.4f, "1"}, NumberCase{-7, "1"}, NumberCase{2.5f, "2"},
                      NumberCase{3.5f, "4"}, NumberCase{9999, "9999"},
                      NumberCase{12345, fendrel::CustomExtensions::CurrencyPrettyString(int32_t{12345})},
                      // Out of int32's range: the largest number rather than undefined behaviour.
                      NumberCase{3e9f,
                                 fendrel::CustomExtensions::CurrencyPrettyString(int32_t{2147483647})}));

// The size falls in a straight line from 50 at 22.65 to 35 at 31.31. Halfway, at 26.98, the line
// gives 42.5 and the expected size is 43. Heights outside the two ends keep the nearest size.
TEST(DamageNumberFont, ShrinksAsTheCameraRisesAndStaysInItsRange) {
    EXPECT_EQ(fendrel::DamageText::FontSize(22.65f), 50);
    EXPECT_EQ(fendrel::DamageText::FontSize(31.31f), 35);
    EXPECT_EQ(fendrel::DamageText::FontSize(26.98f), 43);
    EXPECT_EQ(fendrel::DamageText::FontSize(5.0f), 50);
    EXPECT_EQ(fendrel::DamageText::FontSize(80.0f), 35);
}

// Lends instances of one template, made on demand; counts what comes back.
class CountingPool final : public fendrel::IPool {
public:
    void Replenish() override {}
    size_t PooledObjectCount() const override { return 0; }
    std::vector<fendrel::DamageText*> made;
    int returned = 0;

protected:
    engine::Component* GetPooled(engine::Component& prefab, const Vector3& position,
                                 const engine::Quaternion&, engine::Transform* parent) override {
        // An inactive object counts as idle, so the active flag is the pool's only bookkeeping. A
        // reused number gets a new position but keeps its first parent.
        for (fendrel::DamageText* idle : made) {
            if (!idle->GetGameObject().ActiveSelf()) {
                idle->GetTransform().SetPosition(position);
                return idle;
            }
        }
        // Handed out inactive; switching it on is left to the borrower.
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("DamageText", parent, false);
        go.GetTransform().SetPosition(position);
        auto& text = go.AddComponent<fendrel::DamageText>();
        text.SetLabel(&go.AddComponent<engine::ui::Text>());
        text.SetOriginalPrefab(&prefab);
        made.push_back(&text);
        return &text;
    }
    void ReturnPooled(engine::Component& c) override {
        ++returned;
        // This makes the number available to the next GetPooled call.
        c.GetGameObject().SetActive(false);
    }
    void ReleasePooled(TemplateTest) override {}
};

// Counts how often the camera is asked for. The counter is mutable because MainCamera is const.
class CountingCamera final : public content_test::FollowingCameraStub {
public:
    engine::Camera* camera = nullptr;
    mutable int asked = 0;
    engine::Camera* MainCamera() const override {
        ++asked;
        return camera;
    }
};

class DamageTextSpawner : public ::testing::Test {
protected:
    // Declaration order is creation order: the engine comes first, and each object precedes the
    // component reference taken from it.
    engine::Engine engine;
    CountingPool pool;
    CountingCamera following;
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    engine::GameObject& prefabObject = engine::GameObject::Create("tmpl_damage_text", nullptr, false);
    fendrel::DamageText& prefab = prefabObject.AddComponent<fendrel::DamageText>();
    fendrel::UIDamageTextSpawner& spawner = canvas.AddComponent<fendrel::UIDamageTextSpawner>();

    void SetUp() override {
        // The camera stands at z = -22 and looks towards larger z, so a point at z = 10 is in
        // front of it and one at z = -40 is behind.
        cameraObject.GetTransform().SetPosition({0, 9, -22});
        following.camera = &camera;
        auto& rect = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
        rect.SetSizeDelta({1080, 1920});
        spawner.Construct(pool, following);
        spawner.SetParts(&prefab, &rect);
    }
    void Seconds(float seconds) {
        // The small margin absorbs the rounding of repeated additions, which could otherwise run
        // one frame too many. Seconds(0.12f) is 6 frames and Seconds(1.02f) is 51.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            engine.Frame(0.02f);
        }
    }
};

TEST_F(DamageTextSpawner, ANumberRisesOverItsPointAndGoesBackAfterASecondOfGameTime) {
    spawner.Request(12, {0, 0, 10});
    ASSERT_EQ(pool.made.size(), 1u);
    fendrel::DamageText& text = *pool.made[0];
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    // Read before any frame has run, so it is the height at which the number starts.
    const float startY = text.GetTransform().Position().y;
    Seconds(0.4f);
    EXPECT_GT(text.GetTransform().Position().y, startY);  // followed point rose
    Seconds(0.5f);
    // 0.9 s have passed, so the number must still be out. The next 0.12 s bring the total to 1.02
    // s, just over its one-second life.
    EXPECT_EQ(pool.returned, 0);
    Seconds(0.12f);
    EXPECT_EQ(pool.returned, 1);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());

    spawner.Request(3, {0, 0, 10});  // reused
    EXPECT_EQ(pool.made.size(), 1u);
    EXPECT_EQ(following.asked, 1);  // the camera is taken once and kept
}

TEST_F(DamageTextSpawner, AFrozenGameKeepsTheNumber) {
    spawner.Request(12, {0, 0, 10});
    engine::Time::SetTimeScale(0);
    // Twice the number's life in real time. It neither returns during the freeze nor makes up for
    // it afterwards, as it still takes its full second once time runs.
    Seconds(2.0f);
    EXPECT_EQ(pool.returned, 0);
    engine::Time::SetTimeScale(1);
    Seconds(1.02f);
    EXPECT_EQ(pool.returned, 1);
}

TEST_F(DamageTextSpawner, APointBehindTheCameraHidesTheNumber) {
    spawner.Request(12, {0, 0, -40});
    engine.Frame(0.02f);
    // The label's enabled flag is checked, not the object's active state, which this pool would
    // read as a number free to lend.
    EXPECT_FALSE(pool.made[0]->GetGameObject().GetComponent<engine::ui::Text>()->Enabled());
}

}  // namespace
}  // namespace fendreltest

namespace {

TEST(DamageTextWarmUp, LaysTheLabelOutForTheWidestNumberAndLeavesWhatItShows) {
    engine::Engine engine;
    engine::GameObject& go =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("number", nullptr, false);
    auto& label = go.AddComponent<engine::ui::Text>();
    label.SetText("0");
    auto& number = go.AddComponent<fendrel::DamageText>();
    number.SetLabel(&label);
    // Warming up must work on an inactive object and leave it inactive.
    number.WarmUp();
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_FALSE(go.ActiveSelf());
    // The mesh is back to the single quad of "0", yet its vertex storage keeps the room made for
    // five characters at four vertices each. A later number of up to that length then needs no new
    // storage.
    EXPECT_EQ(label.Mesh().QuadCount(), 1u);
    EXPECT_GE(label.Mesh().Vertices().capacity(), 5u * 4u);  // room for "99.9K"
}

}  // namespace
