/*
 * Tests a dictionary that keeps its pairs in a list as well as by key, and that remembers for each
 * key its position in that list. Most cases look at both sides, because a wrong position shows up
 * only when a later Set writes through it. The list may hold a repeated key, while lookup and
 * Count see that key once.
 */
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Dict = fendrel::SerializableDictionary<int, std::string>;
using Pair = Dict::KeyValuePair;

namespace {

std::vector<int> KeysOf(const Dict& d) {
    return d.Keys();
}
// Reads the keys from the list itself, in list order and with repeats, unlike KeysOf, which asks
// the dictionary.
std::vector<int> ListKeys(const Dict& d) {
    std::vector<int> keys;
    for (const Pair& p : d.List()) {
        keys.push_back(p.Key);
    }
    return keys;
}

TEST(SerializableDictionary, FirstOfARepeatedKeyWinsAndTheRepeatStaysListed) {
    Dict d{{1, "a"}, {2, "b"}, {1, "c"}};
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d[1], "a");
    EXPECT_TRUE(d.KeyCollision());
    EXPECT_EQ(d.List().size(), 3u);
    EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2}));
}

TEST(SerializableDictionary, SetReplacesInPlaceOrAppends) {
    Dict d{{1, "a"}, {2, "b"}};
    d.Set(1, "z");
    d.Set(3, "c");
    EXPECT_EQ(ListKeys(d), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.List()[0].Value, "z");
}

TEST(SerializableDictionary, RemovingTheFirstKeyRenumbersTheRest) {
    Dict d{{1, "a"}, {2, "b"}, {3, "c"}};
    EXPECT_TRUE(d.Remove(1));
    EXPECT_EQ(ListKeys(d), (std::vector<int>{2, 3}));
    // Removing key 1 moves 2 from position 1 to 0 and 3 from 2 to 1. Set writes at the recorded
    // position, so a stale one would change the wrong pair.
    d.Set(2, "B");
    d.Set(3, "C");
    EXPECT_EQ(d.List()[0].Value, "B");
    EXPECT_EQ(d.List()[1].Value, "C");
    EXPECT_FALSE(d.Remove(1));
}

TEST(SerializableDictionary, RemoveAfterACollidedLoadKeepsEveryPositionInsideTheList) {
    // Keys 5, 1, 5, 2: the repeat of 5 has no recorded position. Removing 5 must lower 1 and 2 by
    // one only; lowering for the repeat as well would send 1 to -1.
    Dict d{{5, "a"}, {1, "b"}, {5, "c"}, {2, "d"}};
    // Recorded positions are 5 at 0, 1 at 1 and 2 at 3. Once position 0 is gone, 1 is at 0 and 2
    // at 2, with the repeat of 5 between them.
    EXPECT_TRUE(d.Remove(5));
    EXPECT_EQ(d[1], "b");
    EXPECT_EQ(d[2], "d");
    d.Set(1, "B");
    d.Set(2, "D");
    EXPECT_EQ(d.List()[0].Value, "B");
    EXPECT_EQ(d.List()[2].Value, "D");
    // The repeat left in the list does not bring 5 back as a key.
    EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2}));
}

TEST(SerializableDictionary, AddOfAPresentKeyChangesNothing) {
    Dict d{{1, "a"}};
    // Unlike Set, Add refuses a present key and leaves its value alone.
    EXPECT_FALSE(d.Add(1, "b"));
    EXPECT_EQ(d.List().size(), 1u);
    EXPECT_EQ(d[1], "a");
    EXPECT_TRUE(d.Add(2, "b"));
    EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2}));
}

TEST(SerializableDictionary, PairOperationsCompareTheValue) {
    Dict d{{1, "a"}};
    EXPECT_FALSE(d.Contains(Pair(1, "b")));
    // Removing by pair needs both key and value to match, so the entry survives a wrong value.
    EXPECT_FALSE(d.Remove(Pair(1, "b")));
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_TRUE(d.Remove(Pair(1, "a")));
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionary, AbsentKeyFailsAsADictionaryDoes) {
    Dict d;
    // Reading an absent key throws and does not insert a default value, as std::map would.
    EXPECT_THROW((void)d[4], std::out_of_range);
    std::string value = "kept";
    EXPECT_FALSE(d.TryGetValue(4, value));
    // A failed lookup leaves the caller's variable as it was.
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(d.Find(4), nullptr);
}

TEST(SerializableDictionary, CopyToChecksItsArguments) {
    Dict d{{1, "a"}, {2, "b"}};
    std::vector<Pair> out(3);
    EXPECT_THROW(d.CopyTo(nullptr, 0, 0), std::invalid_argument);
    EXPECT_THROW(d.CopyTo(out.data(), out.size(), -1), std::out_of_range);
    // From index 2 only one of the three places is left for two pairs; from index 1 they fit
    // exactly.
    EXPECT_THROW(d.CopyTo(out.data(), out.size(), 2), std::invalid_argument);
    d.CopyTo(out.data(), out.size(), 1);
    EXPECT_EQ(out[1].Key, 1);
    EXPECT_EQ(out[2].Key, 2);
}

}  // namespace
