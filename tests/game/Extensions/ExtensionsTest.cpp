/*
 * Checks small static helpers for sequences, arbitrary values, colours, transforms, vectors and
 * colliders. The tests look at returned values and, where it matters, at whether the argument was
 * changed in place or copied. Those that create game objects first construct an Engine on the
 * stack, which has to exist before them. CountingSequence and ScriptedRandom record how they are
 * used, so the tests can also bound the work done and check the arguments passed.
 */
#include "game/Scripts/Extensions/ColorExtensions.h"
#include "game/Scripts/Extensions/EnumerableExtensions.h"
#include "game/Scripts/Extensions/FunctionalExtensions.h"
#include "game/Scripts/Extensions/TransformExtensions.h"
#include "game/Scripts/Extensions/VectorExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "tests/game/Support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace fendrel;

namespace {

// A lazy sequence that counts how many elements were pulled from it.
class CountingSequence {
public:
    explicit CountingSequence(int length) : _length(length) {}
    // Counts through a pointer to the sequence, so copies of an iterator share one counter, and
    // the sequence has to outlive them. Equality compares the index alone.
    struct Iterator {
        CountingSequence* owner;
        int index;
        using difference_type = std::ptrdiff_t;
        using value_type = int;
        int operator*() const { return index; }
        Iterator& operator++() {
            ++index;
            ++owner->pulled;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return index == other.index; }
    };
    Iterator begin() {
        // The first element counts as pulled as soon as iteration begins, and each increment
        // counts one more. An empty sequence has nothing to pull and stays at 0.
        if (_length > 0) {
            ++pulled;
        }
        return {this, 0};
    }
    Iterator end() { return {this, _length}; }
    int pulled = 0;

private:
    int _length;
};

TEST(EnumerableExtensions, IsNullOrEmptyPullsAtMostOneElement) {
    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(EnumerableExtensions::IsNullOrEmpty(std::list<int>{1}));
    CountingSequence lazy(5);
    EXPECT_FALSE(EnumerableExtensions::IsNullOrEmpty(lazy));
    // Calling begin() accounts for the one pull allowed; a check that walked the whole sequence to
    // count it would reach 6.
    EXPECT_LE(lazy.pulled, 1);
    CountingSequence none(0);
    EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(none));
}

TEST(EnumerableExtensions, ElementAtOrFirstFallsBackToTheFirstAtTheLength) {
    const std::vector<std::string> array = {"a", "b", "c"};
    EXPECT_EQ(EnumerableExtensions::ElementAtOrFirst(array, 1), "b");
    EXPECT_EQ(EnumerableExtensions::ElementAtOrFirst(array, 3), "a");
    EXPECT_EQ(EnumerableExtensions::ElementAtOrFirst(array, 99), "a");
}

TEST(EnumerableExtensions, ExceptKeepsTheDistinctOthersInFirstOccurrenceOrder) {
    EXPECT_EQ(EnumerableExtensions::Except(std::vector<char>{'a', 'b', 'a', 'c'}, 'a'),
              (std::vector<char>{'b', 'c'}));
    // Duplicates are removed even when they are not the excluded value.
    EXPECT_EQ(EnumerableExtensions::Except(std::vector<char>{'b', 'b'}, 'a'), (std::vector<char>{'b'}));
    EXPECT_TRUE(EnumerableExtensions::Except(std::vector<char>{}, 'a').empty());
}

TEST(EnumerableExtensions, NoNullsDropsAbsentReferencesAndDestroyedObjects) {
    engine::Engine engine;
    int a = 1;
    int b = 2;
    std::vector<int*> pointers = {&a, nullptr, &b, nullptr};
    std::vector<int*> present;
    for (int* p : EnumerableExtensions::NoNulls(pointers)) {
        present.push_back(p);
    }
    EXPECT_EQ(present, (std::vector<int*>{&a, &b}));

    engine::GameObject& kept = engine::GameObject::Create("kept");
    engine::GameObject& gone = engine::GameObject::Create("gone");
    std::vector<engine::Ref<engine::GameObject>> refs = {kept, gone};
    engine::Destroy(gone);
    // The frame lets the engine carry out the destruction; after it the reference to gone counts
    // as absent, although its entry is still in the vector.
    engine.Frame(0.02f);
    int alive = 0;
    for (const auto& ref : EnumerableExtensions::NoNulls(refs)) {
        EXPECT_EQ(ref.Get(), &kept);
        ++alive;
    }
    EXPECT_EQ(alive, 1);

    std::vector<int> values = {0, 3, 0};
    int count = 0;
    for (int v : EnumerableExtensions::NoNulls(values)) {
        (void)v;
        ++count;
    }
    EXPECT_EQ(count, 3);  // values are never absent
}

TEST(EnumerableExtensions, OrEmptyStandsInForAnAbsentSequence) {
    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(EnumerableExtensions::OrEmpty(absent).empty());
    const std::vector<int> some = {4};
    // Addresses are compared, to show that a present sequence is passed through and not copied.
    EXPECT_EQ(&EnumerableExtensions::OrEmpty(&some), &some);
}

TEST(EnumerableExtensions, PickRandomDrawsAnIndexBelowTheCount) {
    std::vector<std::string> names = {"x", "y", "z"};
    fendreltest::ScriptedRandom random;
    random.ints = {2};
    EXPECT_EQ(*EnumerableExtensions::PickRandom(names, random), "z");
    ASSERT_EQ(random.intCalls.size(), 1u);
    // The bounds are 0 and the size, 3, with the upper one exclusive: 2 is the largest index that
    // may be drawn.
    EXPECT_EQ(random.intCalls[0], std::make_pair(0, 3));
}

#ifdef NDEBUG
// This test and the next cover the same misuse, chosen by the build: with NDEBUG defined the call
// logs an error and returns null, otherwise it ends the process, which needs a death test.
TEST(EnumerableExtensions, PickRandomOfAnEmptyCollectionIsNoneWithAnError) {
    engine::LogCapture log;
    std::vector<int> empty;
    EXPECT_EQ(EnumerableExtensions::PickRandom(empty), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PickRandom of an empty collection"));
}
#else
TEST(EnumerableExtensionsDeathTest, PickRandomOfAnEmptyCollectionStopsADebugBuild) {
    std::vector<int> empty;
    EXPECT_DEATH(EnumerableExtensions::PickRandom(empty), "empty collection");
}
#endif

// The value runs through the test as 1, 11, 11, 22, 23, 23. The condition may be left out, a bool,
// a callable without arguments or one that receives the current value, as in 11 > 10, which lets
// the doubling go ahead.
TEST(FunctionalExtensions, WithAppliesOnlyWhenTheConditionHoldsAndAlwaysAsksIt) {
    int value = 1;
    FunctionalExtensions::With(value, [](int& v) { v += 10; });
    EXPECT_EQ(value, 11);
    FunctionalExtensions::With(
        value, [](int& v) { v = 0; }, false);
    EXPECT_EQ(value, 11);

    int asked = 0;
    FunctionalExtensions::With(value, nullptr, [&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 1);  // an absent action still evaluates the condition
    FunctionalExtensions::With(
        value, [](int& v) { v *= 2; }, [](const int& v) { return v > 10; });
    EXPECT_EQ(value, 22);
    // Do returns the very object it was given, so calls can be chained.
    EXPECT_EQ(&FunctionalExtensions::Do(
                  value, [](int& v) { ++v; }, true),
              &value);
    EXPECT_EQ(value, 23);
    FunctionalExtensions::Do(value, nullptr, true);
    EXPECT_EQ(value, 23);
}

TEST(ColorExtensions, EachSetterChangesOneChannel) {
    const engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorExtensions::Alpha(c, 1), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(ColorExtensions::R(c, 1), (engine::Color{1, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtensions::G(c, 1), (engine::Color{0.1f, 1, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtensions::B(c, 1), (engine::Color{0.1f, 0.2f, 1, 0.4f}));

    engine::Engine engine;
    auto& image =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("image").AddComponent<engine::ui::Image>();
    image.SetColor(c);
    ColorExtensions::Alpha(image, 0.9f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 0.9f}));
    // The inner call returns the image, so the outer one adds to the same object: alpha goes from
    // 0.9 to 1.4 and red from 0.1 to 0.15.
    ColorExtensions::AddR(ColorExtensions::AddA(image, 0.5f), 0.05f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.4f);  // no clamping
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.15f);
}

TEST(TransformExtensions, AddLocalYMovesUpAndKeepsTheOtherAxes) {
    engine::Engine engine;
    engine::GameObject& parent = engine::GameObject::Create("parent");
    // The parent is moved to x = 10 so that local and world coordinates differ: a world x of 0
    // becomes a local x of 0 - 10 = -10 below.
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::Transform& t = engine::GameObject::Create("child", &parent.GetTransform()).GetTransform();
    t.SetLocalPosition({1, 2, 3});
    TransformExtensions::AddLocalY(t, 2);
    EXPECT_EQ(t.LocalPosition(), (engine::Vector3{1, 4, 3}));
    TransformExtensions::WorldX(t, 0);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, -10);
    // The parent's y is 0, so the world y equals the local 4, and adding 1 gives 5.
    TransformExtensions::LocalScaleX(TransformExtensions::AddWorldY(t, 1), 3);
    EXPECT_FLOAT_EQ(t.Position().y, 5);
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{3, 1, 1}));
}

TEST(VectorExtensions, SettersAndAddersMakeChangedCopies) {
    const engine::Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtensions::SetZ(VectorExtensions::AddX(v, 1), 0), (engine::Vector3{2, 2, 0}));
    EXPECT_EQ(VectorExtensions::AddY(engine::Vector2{1, 1}, 2), (engine::Vector2{1, 3}));
    EXPECT_EQ(v, (engine::Vector3{1, 2, 3}));
}

}  // namespace

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/Scripts/Extensions/CollisionExtensions.h"

namespace {

TEST(CollisionExtensions, TestTheLayerOfTheCollidersObject) {
    engine::Engine engine;
    engine::LayerMask::SetLayerName(9, "Player");
    engine::GameObject& go = engine::GameObject::Create("player");
    go.SetLayer(9);
    auto& collider = go.AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(fendrel::CollisionExtensions::IsOfLayer(collider, "Player"));
    EXPECT_FALSE(fendrel::CollisionExtensions::IsOfLayer(collider, "NoSuchLayer"));
    EXPECT_TRUE(fendrel::CollisionExtensions::IsOfLayer(collider, 9));
    // A mask has one bit for each layer: 1 << 9 | 1 << 3 is 520 and contains bit 9, while 1 << 10
    // is 1024 and does not.
    EXPECT_TRUE(fendrel::CollisionExtensions::Matches(collider, 1 << 9 | 1 << 3));
    EXPECT_FALSE(fendrel::CollisionExtensions::Matches(collider, 1 << 10));
    // Layer names are set by a static call, not through this engine object, so the name is cleared
    // for the tests that run later.
    engine::LayerMask::SetLayerName(9, "");
}

}  // namespace
