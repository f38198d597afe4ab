/*
 * Lets a UI test decide when each asset load ends and what it yields. A load logs its key, parks a
 * completion source in a per-key list and suspends; Complete or Fail resolves that list, and the
 * resumed load then checks its token and looks up its prefab. The view helpers build the fade,
 * player and blocker in one place, so views made from a prefab builder and views placed in a scene
 * get the same frame.
 */
#pragma once
// Fakes for the UI tests: an asset manager whose loads the test completes, a loot manager that only
// raises its two requests, and views with a 0.25 s hide animation.
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenAnimation.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/UI/Animations/AnimationsPlayer.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace uitest {

// Loads complete when the test says so (or at once for keys in `ready`).
class ManualAssetManager final : public fendrel::IAssetManager {
public:
    // Not owned: the test keeps each prefab alive for as long as a load may return it.
    std::map<std::string, engine::Prefab*> prefabs;
    // Logged as a load starts, so one that later fails or is cancelled is counted too.
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
    // Holds for every key and is read when a load starts: setting it later does not release loads
    // that already wait.
    bool completeAtOnce = false;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    // Ends at once without running the callback, so a test must not wait for one.
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }

    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& reference,
                                                      engine::CancellationToken token) override {
        const std::string key = reference.RuntimeKey();
        loads.push_back(key);
        if (!completeAtOnce) {
            engine::TaskCompletionSource<> done;
            // The list keeps a copy while the load waits on the local source's task, so both must
            // share one completion state for Complete to wake the load.
            _pending[key].push_back(done);
            engine::Task<> wait = done.GetTask();
            co_await wait;
        }
        // Checked after the wait, so a cancelled load stays parked until its key is completed, and
        // then throws before the prefab lookup.
        token.ThrowIfCancellationRequested();
        auto it = prefabs.find(key);
        if (it == prefabs.end()) {
            throw std::runtime_error("no asset " + key);
        }
        co_return it->second;
    }
    void UnloadAssetByReference(const engine::AssetReference& reference) override {
        unloads.push_back(reference.RuntimeKey());
    }

    // Ends every load of the key waiting now: with its prefab, or failing when there is none.
    void Complete(const std::string& key) {
        std::vector<engine::TaskCompletionSource<>> waiting;
        // Emptied before anything resumes: a resumed load that asks for the same key again joins a
        // fresh list and waits for the next Complete, and the loop below never walks a vector that
        // grows. With nothing waiting, this does nothing.
        waiting.swap(_pending[key]);
        for (auto& source : waiting) {
            source.TrySetResult();
        }
    }
    void Fail(const std::string& key) {
        // Must go first, as the lookup happens after the wake-up. Later loads of the key throw
        // too, until the test registers a prefab again.
        prefabs.erase(key);
        Complete(key);
    }
    size_t Pending(const std::string& key) { return _pending[key].size(); }

private:
    std::map<std::string, std::vector<engine::TaskCompletionSource<>>> _pending;
};

class FakeLootManager final : public fendrel::ILootManager {
public:
    engine::Event<>& OnRequireLootBox() override { return _box; }
    engine::Event<>& OnRequireLootItem() override { return _item; }
    const fendrel::RaritySettings* RaritySettings() const override { return nullptr; }
    const fendrel::LootEntry* CurrentLootBox() const override { return nullptr; }
    const std::vector<fendrel::LootEntry>& CurrentLootItemEntries() const override { return _entries; }
    std::vector<fendrel::LootEntry> CurrentLootBoxEntries() const override { return {}; }
    std::vector<fendrel::LootEntry> CurrentTempLootEntries() const override { return {}; }
    void AddBox(fendrel::Rarity) override {}
    void AddBox(const fendrel::LootBox*, fendrel::Rarity) override {}
    void AddItems(std::vector<fendrel::LootEntry>) override {}
    void UpgradeCurrentLootBox(float) override {}
    void OpenCurrentLootBox() override {}
    void RequireLootBoxDisplay() override { _box.Invoke(); }
    void RequireLootItemDisplay() override { _item.Invoke(); }
    void AddTempLootItem(const fendrel::LootItem*, int32_t) override {}
    void AddInventoryItem(const fendrel::InventoryItem*, int32_t) override {}
    void AddLootItem(const fendrel::LootItem*, int32_t) override {}
    void ClearTempLootItems() override {}
    float GetCoinProgressMultiplier() const override { return 1; }
    void ResetCoins() override {}

private:
    engine::Event<> _box;
    engine::Event<> _item;
    // Stays empty; it gives CurrentLootItemEntries something to refer to after the call returns.
    std::vector<fendrel::LootEntry> _entries;
};

// Fills a view object: a canvas group faded over `seconds` by the view's animations player, and
// the view's own blocker.
inline void AddViewFrame(engine::BuildContext& ctx, engine::GameObject& go, fendrel::UIScreen& view,
                         float seconds = 0.25f) {
    ctx.Add<engine::ui::Canvas>(go);
    ctx.Add<engine::ui::CanvasGroup>(go);
    auto& fade = ctx.Add<engine::ui::TweenAnimation>(go);
    engine::ui::TweenAnimation::Settings settings;
    settings.duration = seconds;
    fade.SetSettings(settings);
    auto& player = ctx.Add<fendrel::AnimationsPlayer>(go);
    player.SetAnimations({&fade});
    view.SetAnimationsPlayer(&player);
    engine::GameObject& blocker = ctx.CreateWith<engine::ui::RectTransform>("Blocker", &go.GetTransform());
    view.SetScreenBlocker(&ctx.Add<engine::ui::Image>(blocker));
}

// A view placed in the scene, inactive until shown.
template <class T>
T& MakeSceneView(const std::string& name, engine::Transform* parent, float seconds = 0.25f) {
    engine::BuildContext ctx;
    engine::GameObject& go = ctx.CreateWith<engine::ui::RectTransform>(name, parent);
    T& view = ctx.Add<T>(go);
    AddViewFrame(ctx, go, view, seconds);
    // Switched off before ActivateAll, so the activation pass meets an inactive view.
    ctx.SetActive(go, false);
    ctx.ResolveLinks();
    ctx.ActivateAll();
    return view;
}

}  // namespace uitest
