// The asset manager's cache: one load per key shared by every caller, released by the first
// release, and no request that leaves a load behind that nobody can release.
#include "tests/game/Services/AssetManagement/AssetManagementTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace assettest;
using fendrel::AssetManager;

namespace {

const engine::AssetReference kMarked{"marked"};

class AssetCache : public AssetManagerFixture {};

// The second request arrives while the first is still pending and must join it instead of asking
// the provider again.
TEST_F(AssetCache, LoadsOfOneKeyBeforeTheFirstEndsShareOneLoadAndOneComponent) {
    engine::Task<Marker*> first = manager->LoadAsset<Marker>(kMarked);
    engine::Task<Marker*> second = manager->LoadAsset<Marker>(kMarked);
    EXPECT_EQ(provider.loads.size(), 1u);
    EXPECT_FALSE(first.IsCompleted());

    provider.Succeed("marked", &markerPrefab);
    // The waiting tasks are given frames in which to resume after the handle has been settled.
    Frames(2);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    // The result is the component on the prefab's own template, not on a new instance, which is
    // why both callers get the same pointer.
    EXPECT_EQ(first.Result(), markerPrefab.Template().GetComponent<Marker>());
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(provider.loads.size(), 1u);
}

TEST_F(AssetCache, AFinishedLoadIsServedInlineFromTheCache) {
    provider.ready["marked"] = &markerPrefab;
    engine::Task<Marker*> first = manager->LoadAsset<Marker>(kMarked);
    // A request for the whole prefab shares the entry made by the request for its component: the
    // cache goes by key, not by the type asked for.
    engine::Task<engine::Prefab*> again = manager->LoadGameObjectAsset(kMarked);
    // No frame has run since the request, so the task must have finished inside the call.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), &markerPrefab);
    EXPECT_EQ(first.Result(), markerPrefab.Template().GetComponent<Marker>());
    EXPECT_EQ(provider.loads.size(), 1u);
}

TEST_F(AssetCache, TheFirstReleaseReleasesForEveryoneAndTheNextLoadStartsAfresh) {
    provider.ready["marked"] = &markerPrefab;
    // The tasks are dropped because just their effect on the cache matters here.
    manager->LoadAsset<Marker>(kMarked).Forget();
    manager->LoadAsset<Marker>(kMarked).Forget();
    // Two loads were requested but one release is enough: requests are not counted, so a caller
    // that releases also ends the load for the others.
    manager->UnloadAssetByReference(kMarked);
    EXPECT_EQ(provider.unloads, (std::vector<std::string>{"marked"}));
    EXPECT_FALSE(manager->HoldsLoad("marked"));
    // A second release of the same key finds nothing to release.
    manager->UnloadAssetByReference(kMarked);
    EXPECT_EQ(provider.unloads.size(), 1u);

    // Had the released handle stayed in the cache, the provider would not see this second load.
    engine::Task<Marker*> fresh = manager->LoadAsset<Marker>(kMarked);
    EXPECT_EQ(provider.loads.size(), 2u);
    EXPECT_TRUE(fresh.IsCompleted());
}

// The provider's load succeeds and the failure comes afterwards, when the template turns out to
// lack the component. The manager has to unload the key itself, since the caller gets an exception
// and nothing to release.
TEST_F(AssetCache, ATemplateWithoutTheComponentIsReleasedAndTheLoadFails) {
    provider.ready["marked"] = &markerPrefab;
    engine::LogCapture log;
    engine::Task<Unrelated*> task = manager->LoadAsset<Unrelated>(kMarked);
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Result() rethrows the stored exception; FAIL() catches the case where it returns
        // normally.
        task.Result();
        FAIL() << "the load should fail";
    } catch (const std::exception& e) {
        // The text contains the qualified type name, so renaming Unrelated or its namespace
        // changes the expected message.
        EXPECT_STREQ(e.what(),
                     "Object of type assettest::Unrelated is null on attempt to load it from addressables");
    }
    EXPECT_FALSE(manager->HoldsLoad("marked"));
    EXPECT_EQ(provider.unloads, (std::vector<std::string>{"marked"}));
    EXPECT_EQ(provider.loads.size(), 1u);
}

TEST_F(AssetCache, AHeldTemplateWithoutTheComponentIsNotLoadedASecondTime) {
    provider.ready["marked"] = &markerPrefab;
    manager->LoadGameObjectAsset(kMarked).Forget();
    // Finds the load already held for the prefab and reuses it. The missing component then
    // releases that load, so the earlier request loses it as well.
    engine::Task<Unrelated*> task = manager->LoadAsset<Unrelated>(kMarked);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    // One load, released once: nothing is left that no one could release.
    EXPECT_EQ(provider.loads.size(), 1u);
    EXPECT_EQ(provider.unloads.size(), 1u);
    EXPECT_FALSE(manager->HoldsLoad("marked"));
}

// A failed handle stays cached but is not served again: the next request unloads it and starts a
// new load under the same key.
TEST_F(AssetCache, AFailedLoadFailsItsCallersAndIsLoadedAgainByTheNextRequest) {
    engine::Task<Marker*> failing = manager->LoadAsset<Marker>(kMarked);
    provider.Fail("marked", "the catalogue is offline");
    Frames(2);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    // Held until it is released or asked for again.
    EXPECT_TRUE(manager->HoldsLoad("marked"));
    EXPECT_TRUE(provider.unloads.empty());

    engine::Task<Marker*> retry = manager->LoadAsset<Marker>(kMarked);
    // The failed handle is unloaded within the request itself, before the new load has finished.
    EXPECT_EQ(provider.unloads, (std::vector<std::string>{"marked"}));
    EXPECT_EQ(provider.loads.size(), 2u);
    EXPECT_TRUE(manager->HoldsLoad("marked"));
    provider.Succeed("marked", &markerPrefab);
    Frames(2);
    ASSERT_TRUE(retry.IsCompleted());
    EXPECT_EQ(retry.Result(), markerPrefab.Template().GetComponent<Marker>());
    // The new load is the cached one: the release releases it.
    manager->UnloadAssetByReference(kMarked);
    // Two in total: the failed handle and the one that replaced it.
    EXPECT_EQ(provider.unloads.size(), 2u);
}

// The token belongs to one caller's wait, not to the shared load, which other callers may still
// need.
TEST_F(AssetCache, CancellingEndsOnlyTheWaitingAndTheLoadStaysCached) {
    engine::CancellationTokenSource cancel;
    engine::Task<Marker*> waiting = manager->LoadAsset<Marker>(kMarked, cancel.Token());
    cancel.Cancel();
    Frames(2);
    ASSERT_TRUE(waiting.IsCompleted());
    // Checked separately because a cancelled task also counts as completed.
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(manager->HoldsLoad("marked"));

    provider.Succeed("marked", &markerPrefab);
    engine::Task<Marker*> later = manager->LoadAsset<Marker>(kMarked);
    // Completes without a frame: the handle had already succeeded when this request was made.
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(provider.loads.size(), 1u);
}

TEST_F(AssetCache, ReleasingAnUnsetReferenceOnlyLogsAndANeverLoadedKeyChangesNothing) {
    engine::LogCapture log;
    manager->UnloadAssetByReference(engine::AssetReference());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error. AssetManager.UnloadAssetByReference assetReference is Null"));
    manager->UnloadAssetByReference(engine::AssetReference("never_loaded"));
    // Still 1 after the second call, so releasing an unknown key is silent, while an unset
    // reference is reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(provider.unloads.empty());
}

TEST_F(AssetCache, LoadsByIdKeepTheirOwnCache) {
    provider.ready["marked"] = &markerPrefab;
    // The explicit std::string selects the overload by id, whose loads are kept apart from those
    // by reference. Each has to be released through its own method, as the two unload calls below
    // show.
    manager->LoadAsset<Marker>(std::string("marked")).Forget();
    EXPECT_FALSE(manager->HoldsLoad("marked"));  // not among the loads by reference
    manager->UnloadAssetByReference(kMarked);
    EXPECT_TRUE(provider.unloads.empty());
    manager->UnloadAssetById("marked");
    EXPECT_EQ(provider.unloads, (std::vector<std::string>{"marked"}));
}

TEST(AssetManagerPath, NamesTheObjectAfterEachOfItsAncestors) {
    engine::Engine engine;
    engine::GameObject& root = engine::GameObject::Create("Root");
    engine::GameObject& parent = engine::GameObject::Create("Parent", &root.GetTransform());
    engine::GameObject& child = engine::GameObject::Create("Child", &parent.GetTransform());
    // Names are joined from the root down, with no leading slash, so a root object gives just its
    // name.
    EXPECT_EQ(AssetManager::GetGameObjectPath(child), "Root/Parent/Child");
    EXPECT_EQ(AssetManager::GetGameObjectPath(root), "Root");
}

}  // namespace
