/*
 * Sets up what asset management tests share: an engine, a container with a recording provider, and
 * an AssetManager that is injected and then activated. Requests to the manager reach
 * ManualAssetsProvider, which notes the keys and keeps the newest handle of each, to be settled
 * through Succeed or Fail. ScriptedOperation writes its start and end into a journal owned by the
 * test, so the order in which steps run can be compared. A small prefab builder supplies the
 * loading screen that the manager refers to.
 */
#pragma once
// An asset manager over a provider whose loads the test completes by hand, and queue operations
// that the test finishes when it likes.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Services/AssetManagement/AssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetsProvider.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"
#include "game/Scripts/UI/Screens/LoadingScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace assettest {

using fendrel::AssetLoadHandle;

// Marker sits on the template of markerPrefab, while Unrelated is not added to it, so tests can
// ask for a component that is there and for one that is missing.
struct Marker final : engine::Component {};
struct Unrelated final : engine::Component {};

// Every load is a handle the test completes; templates listed in `ready` complete at once.
class ManualAssetsProvider final : public fendrel::IAssetsProvider {
public:
    using IAssetsProvider::Load;

    // Keeps repeated keys, so its size is the number of loads that really reached the provider.
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
    std::map<std::string, engine::Prefab*> ready;
    // Holds the newest handle per key: a second load of a key replaces the first, and Succeed and
    // Fail then act on the second. An unload leaves the entry in place, so it may point to an
    // invalidated handle.
    std::map<std::string, std::shared_ptr<AssetLoadHandle>> last;

    engine::Task<fendrel::AsyncOperationStatus> InitializeAsync() override {
        co_return fendrel::AsyncOperationStatus::Succeeded;
    }
    // Overriding one Load would hide the base class's other overloads of that name; the
    // using-declaration above keeps them visible.
    engine::Prefab* Load(const std::string&) override { return nullptr; }
    std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(const std::string& assetId) override {
        loads.push_back(assetId);
        auto handle = std::make_shared<AssetLoadHandle>(assetId);
        last[assetId] = handle;
        // A key listed in `ready` is settled before the handle is returned, so the caller receives
        // a finished load and has nothing to wait for.
        if (auto it = ready.find(assetId); it != ready.end()) {
            handle->Succeed(it->second);
        }
        return handle;
    }
    std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(const engine::AssetReference& reference) override {
        // Goes through the overload by id, so both kinds of load are recorded under the same key.
        return LoadAssetGameObject(reference.RuntimeKey());
    }
    void UnloadAsset(const std::shared_ptr<AssetLoadHandle>& handle) override {
        unloads.push_back(handle->Key());
        handle->Invalidate();
    }
    bool UnloadAssetInstance(engine::GameObject&) override { return false; }

    // at() throws if the key was never requested, so a test that settles a load too early fails
    // here instead of passing unnoticed.
    void Succeed(const std::string& key, engine::Prefab* prefab) { last.at(key)->Succeed(prefab); }
    void Fail(const std::string& key, const std::string& why) {
        last.at(key)->Fail(std::make_exception_ptr(std::runtime_error(why)));
    }

protected:
    engine::SettingsAsset* LoadResource(const std::string&) override { return nullptr; }
    std::vector<engine::SettingsAsset*> LoadAllResources(const std::string&) override { return {}; }
};

// A step of the queue that runs until the test finishes it.
class ScriptedOperation final : public fendrel::ILoadingOperation {
public:
    ScriptedOperation(std::string description, std::vector<std::string>& journal)
        : _description(std::move(description)), _journal(journal) {}

    fendrel::LoadingState State() const override { return _state; }
    float Progress() const override { return _progress; }
    const std::string& Description() const override { return _description; }
    // Reports 0 once and then waits for the test. Finish lets it run on to Completed and the "end"
    // entry; after Throw the co_await rethrows, so the state stays Loading and no "end" is
    // written.
    engine::Task<> Load(std::function<void(float)> onProgress) override {
        _journal.push_back("start " + _description);
        _state = fendrel::LoadingState::Loading;
        if (onProgress) {
            onProgress(0);
        }
        engine::Task<> done = _done.GetTask();
        co_await done;
        _state = fendrel::LoadingState::Completed;
        _progress = 1;
        _journal.push_back("end " + _description);
    }

    // Changes just what Progress() returns; the onProgress callback is not called again.
    void SetProgress(float progress) { _progress = progress; }
    void Finish() { _done.TrySetResult(); }
    // Fails the task itself, as a step that does not catch its own failure would.
    void Throw() { _done.TrySetException(std::make_exception_ptr(std::runtime_error("step broke"))); }

private:
    std::string _description;
    // A reference, so the journal must outlive the operation and its pending Load, which writes to
    // it once more on resuming.
    std::vector<std::string>& _journal;
    fendrel::LoadingState _state = fendrel::LoadingState::Initializing;
    float _progress = 0;
    engine::TaskCompletionSource<> _done;
};

// A loading screen with its bar, its label and one object for each look.
inline void BuildTestLoadingScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& screen = ctx.Add<fendrel::LoadingScreen>(root);
    engine::GameObject& bar = ctx.CreateWith<engine::ui::RectTransform>("bar", &root.GetTransform());
    engine::GameObject& fill = ctx.CreateWith<engine::ui::RectTransform>("fill", &bar.GetTransform());
    auto& slider = ctx.Add<engine::ui::Slider>(bar);
    // An unchecked downcast, valid because `fill` was created with a RectTransform above.
    slider.SetFillRect(static_cast<engine::ui::RectTransform*>(&fill.GetTransform()));
    engine::GameObject& label = ctx.CreateWith<engine::ui::RectTransform>("label", &root.GetTransform());
    screen.SetProgressFill(&slider);
    screen.SetLoadingLabel(&ctx.Add<engine::ui::Text>(label));
    screen.SetFirstLaunchObjects({&ctx.Create("first", &root.GetTransform())});
    screen.SetOtherLaunchObjects({&ctx.Create("other", &root.GetTransform())});
}

// Same key as the `ready` entry made in the fixture, so the provider completes the screen's load
// at once.
inline const engine::AssetReference kScreenRef{"ui_loading"};

class AssetManagerFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.005f;  // 5 ms frames: the queue's 10 ms pause takes two

    engine::Engine engine;
    engine::Container container{nullptr, "project"};
    ManualAssetsProvider provider;
    engine::Prefab screenPrefab{"ui_loading", &BuildTestLoadingScreen};
    engine::Prefab markerPrefab{
        "marked", [](engine::BuildContext& ctx, engine::GameObject& root) { ctx.Add<Marker>(root); }};
    fendrel::AssetManager* manager = nullptr;

    // The order matters: the object starts inactive, then gets its screen reference and its
    // injected provider, and is activated last. Activating it earlier would let the manager start
    // without them.
    AssetManagerFixture() {
        provider.ready["ui_loading"] = &screenPrefab;
        container.Bind<fendrel::IAssetsProvider>().FromInstance(provider);
        engine::GameObject& go = engine::GameObject::Create("AssetManager", nullptr, false);
        engine.DontDestroyOnLoad(go);
        manager = &go.AddComponent<fendrel::AssetManager>();
        manager->SetLoadingScreenReference(kScreenRef);
        container.Inject(*manager);
        go.SetActive(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kDt);
        }
    }
};

}  // namespace assettest
