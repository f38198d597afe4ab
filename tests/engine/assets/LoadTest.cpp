/*
 * Exercises the life of a load: request, completion on a later frame, caching, reference counts,
 * release and failure. Tests ask the asset service for a key, run a frame, then read the task,
 * which holds either the object or the error. A cached key answers within the call. A holder gives
 * its reference back with Release, but a load that fails for the wrong type has already returned
 * its own. The last tests cover errors in the manifest and loading a whole folder of keys.
 */
#include "AssetsFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

class Loads : public AssetsFixture {
protected:
    Loads() {
        Write("manifest.json", R"({
            "settings": {
                "daily_main": "settings/daily_main.json",
                "audio_main": "settings/audio.json",
                "bad": "settings/bad.json"
            }
        })");
        Write("settings/daily_main.json", R"({"$type": "DailyRewardSettings", "_title": "Main"})");
        Write("settings/audio.json", R"({"$type": "AudioSettings"})");
        // The misspelt literal is on the third line, which is where the error below must point.
        // Opening the catalogue does not fail on it.
        Write("settings/bad.json", "{\n  \"$type\": \"AudioSettings\",\n  \"_volume\": tru\n}\n");
        Open();
    }
    AssetReference daily{"daily_main"};
};

// The same call behaves in two ways: the first leaves the task pending until a frame runs, and the
// second is complete on return. Each takes a reference, so the count ends at 2 for one object.
TEST_F(Loads, FirstLoadCompletesOnALaterFrameThenLoadsAreInline) {
    Task<DailyRewardSettings*> first = assets.LoadAsset<DailyRewardSettings>(daily);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(assets.IsLoaded(daily));
    Frame();
    ASSERT_TRUE(first.IsCompleted());
    DailyRewardSettings* settings = first.Result();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Title(), "Main");
    EXPECT_EQ(settings->Key(), "daily_main");

    Task<DailyRewardSettings*> cached = assets.LoadAsset<DailyRewardSettings>(daily);
    ASSERT_TRUE(cached.IsCompleted());  // no frame passed
    EXPECT_EQ(cached.Result(), settings);
    EXPECT_EQ(assets.ReferenceCount(daily), 2);
}

// The second request arrives while the first is still pending and asks for the base type. It joins
// the load under way and does not create a second object.
TEST_F(Loads, LoadsStartedTogetherShareOneObject) {
    Task<DailyRewardSettings*> a = assets.LoadAsset<DailyRewardSettings>(daily);
    Task<SettingsAsset*> b = assets.LoadAsset<SettingsAsset>(daily);
    Frame();
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
    // The cast gives both pointers the base type before their addresses are compared.
    EXPECT_EQ(static_cast<SettingsAsset*>(a.Result()), b.Result());
}

// Two loads take two references, so the first release leaves the asset loaded and the second drops
// it. The next load then starts over and needs a frame again.
TEST_F(Loads, ReleasingTheLastReferenceMakesTheNextLoadFresh) {
    Task<DailyRewardSettings*> a = assets.LoadAsset<DailyRewardSettings>(daily);
    Task<DailyRewardSettings*> b = assets.LoadAsset<DailyRewardSettings>(daily);
    Frame();
    DailyRewardSettings* old = a.Result();
    assets.Release(daily);
    EXPECT_TRUE(assets.IsLoaded(daily));  // one holder left
    assets.Release(daily);
    EXPECT_FALSE(assets.IsLoaded(daily));
    EXPECT_EQ(assets.ReferenceCount(daily), 0);

    Task<DailyRewardSettings*> again = assets.LoadAsset<DailyRewardSettings>(daily);
    EXPECT_FALSE(again.IsCompleted());
    Frame();
    // The old object has not been freed, so the new one cannot have reused its address and the
    // comparison means something.
    EXPECT_NE(again.Result(), old);
    EXPECT_EQ(old->Title(), "Main");  // the released object is still there for late holders

    LogCapture log;
    assets.Release(daily);
    // The load above took one reference and the previous line returned it. This extra release
    // finds a count of 0 and is logged as an error without throwing.
    assets.Release(daily);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Release of 'daily_main', which holds no load"));
}

// An unknown key is known from the catalogue alone, so the task is faulted before a frame runs and
// no reference is left behind. The same message goes to the log and to the exception.
TEST_F(Loads, MissingKeyFailsAtOnceWithAClearMessage) {
    LogCapture log;
    Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(AssetReference("daily_mian"));
    ASSERT_TRUE(t.IsFaulted());
    try {
        t.Result();
        FAIL() << "expected AssetError";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "Key not found in the catalogue: 'daily_mian'");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Key not found in the catalogue: 'daily_mian'"));
    EXPECT_EQ(assets.ReferenceCount(AssetReference("daily_mian")), 0);
}

TEST_F(Loads, InvalidJsonNamesTheFileLineAndColumn) {
    LogCapture log;
    Task<AudioSettings*> t = assets.LoadAsset<AudioSettings>(AssetReference("bad"));
    Frame();
    ASSERT_TRUE(t.IsFaulted());
    try {
        t.Result();
        FAIL() << "expected AssetError";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("settings/bad.json:3:"));
        EXPECT_THAT(e.what(), HasSubstr("invalid JSON"));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings/bad.json:3:"));
    // The failed load stays cached for its holder; later loads fail the same way, inline.
    Task<AudioSettings*> again = assets.LoadAsset<AudioSettings>(AssetReference("bad"));
    EXPECT_TRUE(again.IsFaulted());
}

// The object loads but is not an AudioSettings. The failed task returns its own reference, so the
// caller must not call Release for it.
TEST_F(Loads, WrongTypeFailsAndGivesItsReferenceBack) {
    Task<AudioSettings*> t = assets.LoadAsset<AudioSettings>(daily);
    Frame();
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), AssetError);
    EXPECT_EQ(assets.ReferenceCount(daily), 0);
}

// Cancelling ends only this caller's wait. The load finishes on the next frame and keeps the
// reference, unlike the wrong-type failure above, so the caller still owes a Release. A later
// request finds the asset cached.
TEST_F(Loads, CancellingTheWaitLeavesTheLoadGoing) {
    CancellationTokenSource cts;
    Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(daily, cts.Token());
    cts.Cancel();
    Frame();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(assets.IsLoaded(daily));
    EXPECT_EQ(assets.ReferenceCount(daily), 1);  // the caller still gives it back
    Task<DailyRewardSettings*> cached = assets.LoadAsset<DailyRewardSettings>(daily);
    EXPECT_TRUE(cached.IsCompleted());
}

// Uses a bare engine without the fixture, so no content folder is prepared for it.
TEST(AssetsWithoutCatalogue, OpenReportsAMissingManifest) {
    Engine engine;
    try {
        engine.Service<Assets>().Open("/nonexistent/content");
        FAIL() << "expected ContentError";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("manifest.json: cannot be read"));
    }
}

// Three bad manifests are tried in turn on the same service, each overwriting the last. The first
// uses the key "a" under both settings and levels, so keys must be unique across sections.
TEST_F(AssetsFixture, ManifestErrorsNameTheProblem) {
    Write("manifest.json", R"({"settings": {"a": "a.json"}, "levels": {"a": "a.json"}})");
    EXPECT_THROW(Open(), ContentError);
    Write("manifest.json", R"({"setings": {}})");
    try {
        Open();
        FAIL() << "expected ContentError";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown member 'setings'"));
    }
    Write("manifest.json", "{\"settings\": {\"a\" \"a.json\"}}");
    try {
        Open();
        FAIL() << "expected ContentError";
    } catch (const ContentError& e) {
        // Column 26 is the closing quote of "a.json". The parser reports the end of the string it
        // met where a colon was due.
        EXPECT_THAT(e.what(), HasSubstr("manifest.json:1:26: invalid JSON"));
    }
}

// The prefix also takes in deeper keys such as Upgrades/sub/e, while Upgrades/b is left out
// because it holds another type. Two keys that name the same file still give separate objects,
// each with its own key.
TEST_F(AssetsFixture, LoadAllTakesAFolderInKeyOrderAndStays) {
    Write("manifest.json", R"({"settings": {
        "Upgrades/c": "c.json", "Upgrades/a": "a.json", "Upgrades/b": "b.json",
        "Other/d": "c.json", "Upgrades/sub/e": "a.json"}})");
    Write("a.json", R"({"$type": "DailyRewardSettings", "_title": "A"})");
    Write("b.json", R"({"$type": "AudioSettings"})");
    Write("c.json", R"({"$type": "DailyRewardSettings", "_title": "C"})");
    Open();
    std::vector<DailyRewardSettings*> all = assets.LoadAll<DailyRewardSettings>("Upgrades/");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Key(), "Upgrades/a");
    EXPECT_EQ(all[1]->Key(), "Upgrades/c");
    EXPECT_EQ(all[2]->Key(), "Upgrades/sub/e");
    EXPECT_EQ(assets.Load<DailyRewardSettings>("Upgrades/a"), all[0]);
    Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(AssetReference("Upgrades/c"));
    EXPECT_TRUE(t.IsCompleted());  // already resident
    assets.Release(AssetReference("Upgrades/c"));
    // The release matches the LoadAsset above it. What LoadAll loaded stays resident beyond that.
    EXPECT_TRUE(assets.IsLoaded(AssetReference("Upgrades/c")));
}

}  // namespace
}  // namespace engine::testing
