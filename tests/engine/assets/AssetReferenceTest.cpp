// References travel by value through every spawn and load in play: a copy names the same asset and
// takes no allocation, whatever the key's length.
#include "engine/assets/AssetReference.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AssetReference;

TEST(AssetReference, CopiesNameTheSameAssetWithoutAllocating) {
    const AssetReference original(std::string("vfx_weapon_gate_pass_long_key"));
    std::vector<AssetReference> copies;
    copies.reserve(4);
    {
        testsupport::CountAllocations count;
        copies.push_back(original);
        AssetReference assigned;
        assigned = copies.back();
        copies.push_back(std::move(assigned));
        EXPECT_EQ(count.Count(), 0);
    }
    for (const AssetReference& copy : copies) {
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.RuntimeKey(), "vfx_weapon_gate_pass_long_key");
        EXPECT_TRUE(copy.RuntimeKeyIsValid());
    }
}

TEST(AssetReference, EqualityIsByKeyAndAnEmptyKeyIsUnset) {
    const AssetReference a(std::string("coin_pickup_effect_template"));
    const AssetReference b(std::string("coin_pickup_effect_template"));
    const AssetReference c(std::string("gem_pickup_effect_template"));
    EXPECT_EQ(a, b);  // made apart, same key
    EXPECT_FALSE(a == c);
    const AssetReference unset;
    const AssetReference empty{std::string()};
    EXPECT_EQ(unset, empty);
    EXPECT_FALSE(empty.RuntimeKeyIsValid());
    EXPECT_EQ(empty.RuntimeKey(), "");
    EXPECT_EQ(empty.AssetGUID(), "");
    EXPECT_FALSE(unset == a);
}

}  // namespace
