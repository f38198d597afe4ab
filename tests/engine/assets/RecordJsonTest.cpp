/*
 * Fills small records, turns them into JSON text and reads them back, checking both the text and
 * what a reading reports. Writing goes from a record to one string with sorted names. Reading
 * fills a record the caller already holds, so its earlier values show through wherever input is
 * refused, and the reading tells whether the text was an object and which paths were turned down.
 */
#include "engine/assets/RecordJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

struct LanternEntry {
    std::string Name;
    int32_t Lit = 0;
    ENGINE_SETTINGS_FIELDS(LanternEntry, Name, Lit)
};

// Lit is a time point here but an integer inside LanternEntry, so the two refusals differ only by
// path: Lantern.Lit and Lantern.Entries[0].Lit.
struct LanternRecord {
    bool On = true;
    float Brightness = 0.5f;
    int64_t Hours = 0;
    std::optional<std::string> Owner;
    std::chrono::system_clock::time_point Lit;
    std::deque<LanternEntry> Entries;
    std::vector<std::string> Tags;
    ENGINE_SETTINGS_FIELDS(LanternRecord, On, Brightness, Hours, Owner, Lit, Entries, Tags)
};

std::vector<std::string> Paths(const engine::RecordReading& reading) {
    std::vector<std::string> paths;
    for (const engine::RecordRefusal& r : reading.refused) {
        paths.push_back(r.path);
    }
    return paths;
}

TEST(RecordJson, WritesEveryFieldUnderItsNameInNameOrder) {
    LanternRecord record;
    record.Entries.push_back({"hall", 2});
    record.Tags = {"a"};
    EXPECT_EQ(engine::RecordToJson(record),
              R"({"Brightness":0.5,"Entries":[{"Lit":2,"Name":"hall"}],"Hours":0,)"
              R"("Lit":"1970-01-01T00:00:00","On":true,"Owner":null,"Tags":["a"]})");
}

TEST(RecordJson, ReadsBackWhatItWrote) {
    LanternRecord record;
    record.On = false;
    record.Brightness = 0.25f;
    // INT64_MAX has no exact double, so a reader that passed integers through floating point would
    // change it.
    record.Hours = INT64_MAX;
    record.Owner = "keeper";
    // The single millisecond shows that fractions of a second survive the trip, not just whole
    // seconds.
    record.Lit = std::chrono::sys_days(std::chrono::year(2025) / 3 / 1) + std::chrono::milliseconds(1);
    record.Entries = {{"hall", 2}, {"door", -1}};
    record.Tags = {"x", "y"};
    const std::string text = engine::RecordToJson(record);
    LanternRecord back;
    const engine::RecordReading reading = engine::RecordFromJson(text, back, "Lantern");
    EXPECT_TRUE(reading.isObject);
    EXPECT_TRUE(reading.refused.empty());
    EXPECT_EQ(engine::RecordToJson(back), text);
}

// Each value of the wrong kind keeps the field's value and names its path; list entries of the
// wrong kind are dropped; members nobody asks for are ignored.
TEST(RecordJson, ReadsLenientlyNamingEachRefusedPath) {
    LanternRecord record;
    record.Owner = "keeper";
    // 1e300 overflows a float and 1.5 is no integer. Where system_clock counts 64-bit nanoseconds,
    // its range ends in 2262, before the year 2300.
    const engine::RecordReading reading = engine::RecordFromJson(
        R"({"On":"yes","Brightness":1e300,"Hours":1.5,"Owner":7,"Lit":"2300-01-01T00:00:00",)"
        R"("Entries":[{"Name":"hall","Lit":"two"},3,{"Name":"door"}],"Tags":["x",4,"y"],"Newer":{"a":1}})",
        record, "Lantern");
    EXPECT_TRUE(reading.isObject);
    EXPECT_EQ(Paths(reading),
              (std::vector<std::string>{"Lantern.On", "Lantern.Brightness", "Lantern.Hours", "Lantern.Owner",
                                        "Lantern.Lit", "Lantern.Entries[0].Lit", "Lantern.Entries[1]",
                                        "Lantern.Tags[1]"}));
    EXPECT_TRUE(record.On);
    EXPECT_EQ(record.Brightness, 0.5f);
    EXPECT_EQ(record.Hours, 0);
    EXPECT_EQ(record.Owner, std::optional<std::string>("keeper"));
    EXPECT_EQ(record.Lit, std::chrono::system_clock::time_point{});
    // Entry 0 stays although its Lit was refused, and only the bare 3 is dropped. Refused paths
    // count positions in the input, so "door" was element 2 there but is Entries[1] here.
    ASSERT_EQ(record.Entries.size(), 2u);
    EXPECT_EQ(record.Entries[0].Name, "hall");
    EXPECT_EQ(record.Entries[1].Name, "door");
    EXPECT_EQ(record.Tags, (std::vector<std::string>{"x", "y"}));
}

TEST(RecordJson, TextThatIsNoObjectLeavesTheRecordUntouched) {
    // Empty text, a valid array, a cut-off object and a number too large for a double.
    for (const char* text : {"", "[1]", "{\"On\":", "1e400"}) {
        LanternRecord record;
        record.Hours = 9;
        EXPECT_FALSE(engine::RecordFromJson(text, record, "Lantern").isObject) << text;
        EXPECT_EQ(record.Hours, 9);
    }
}

// Null is a value for an optional field, so it empties Owner without a refusal, whereas the 7 in
// the lenient test is refused and leaves "keeper" in place.
TEST(RecordJson, NullClearsAnOptional) {
    LanternRecord record;
    record.Owner = "keeper";
    EXPECT_TRUE(engine::RecordFromJson(R"({"Owner":null})", record, "Lantern").refused.empty());
    EXPECT_FALSE(record.Owner.has_value());
}

}  // namespace
