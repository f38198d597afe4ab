/*
 * Lets a test drive the game flow and read back, as plain strings in call order, what the flow
 * asked of its surroundings. The journaling fakes take a Journal by reference from the test, so
 * entries from different services interleave in one list and can be compared as a whole. The input
 * fake keeps a flag instead, and many methods return fixed values or do nothing, leaving no entry.
 * Asset loading runs real operations from a queue, while a requested scene load stays pending
 * until the test calls Finish(), which creates the scene and runs the callback. An engine must
 * exist before the screen fake is built.
 */
#pragma once
// Stand-ins for the services that the game flow calls and that other parts of the game provide.
// Each notes its calls in a shared journal.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/LoseScreen.h"
#include "game/Scripts/UI/Screens/WinScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "tests/game/Support/FollowingCameraStub.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fendreltest {

using Journal = std::vector<std::string>;

// Compares whole entries, not prefixes: "HideAllPopUps" does not match "HideAllPopUps instant", so
// the wording of an entry is part of what a test checks. An empty journal gives false.
inline bool Has(const Journal& journal, const std::string& entry) {
    for (const auto& e : journal) {
        if (e == entry) {
            return true;
        }
    }
    return false;
}
// Tells a single call from a repeated one, which Has() cannot. Clear the journal first to count
// from a certain point on.
inline int CountOf(const Journal& journal, const std::string& entry) {
    int n = 0;
    for (const auto& e : journal) {
        n += e == entry ? 1 : 0;
    }
    return n;
}

// Scene-placed screens, shown at once.
class FakeUIManager final : public fendrel::IUIManager {
public:
    // Builds real screen components on real game objects, so the flow can subscribe to their
    // buttons and a test can press them. The object names matter: NameOf() puts them into the
    // journal, so renaming "home" here would change "ShowScreen home" and break the tests that
    // look for it.
    explicit FakeUIManager(Journal& journal) : _journal(journal) {
        engine::GameObject& root = engine::GameObject::Create("screens");
        home = &engine::GameObject::Create("home", &root.GetTransform()).AddComponent<fendrel::HomeScreen>();
        gameplay = &engine::GameObject::Create("gameplay", &root.GetTransform())
                        .AddComponent<fendrel::GameplayScreen>();
        win = &engine::GameObject::Create("win", &root.GetTransform()).AddComponent<fendrel::WinScreen>();
        lose = &engine::GameObject::Create("lose", &root.GetTransform()).AddComponent<fendrel::LoseScreen>();
    }

    fendrel::UIScreen* CurrentScreen() const override { return _current; }
    // Leaves _current as it is, so CurrentScreen() still returns a screen after it was hidden.
    // Only ShowScreenOfType() changes it.
    void HideScreen(fendrel::UIScreen* screen) override {
        _journal.push_back("HideScreen " + NameOf(screen));
    }
    // The flag ends up in the text, so a test that looks for the plain entry also proves that the
    // animations were not skipped.
    void HideAllPopUps(bool ignoreAnimations) override {
        _journal.push_back(ignoreAnimations ? "HideAllPopUps instant" : "HideAllPopUps");
    }
    void HideMainMenu() override { _journal.push_back("HideMainMenu"); }
    void ShowMainMenu() override { _journal.push_back("ShowMainMenu"); }
    // The empty overrides from here on leave no journal entry, so a test cannot notice a call to
    // them. Add an entry first if the flow starts to depend on one.
    void ShowScreen(fendrel::UIScreen*) override {}
    void ReturnScreen(fendrel::UIScreen*) override {}
    void ShowPopUp(fendrel::UIPopUp*) override {}
    void HidePopUp(fendrel::UIPopUp*) override {}
    void ReturnPopUp(fendrel::UIPopUp*, bool) override {}
    void ShowScreenWithReference(const engine::AssetReference&,
                                 std::function<void(fendrel::UIScreen*)>) override {}
    void ShowPopUpWithReference(const engine::AssetReference&,
                                std::function<void(fendrel::UIPopUp*)>) override {}

    // Plain pointers to components on the game objects made in the constructor. The fake deletes
    // none of them, and they are valid only as long as those objects live.
    fendrel::HomeScreen* home;
    fendrel::GameplayScreen* gameplay;
    fendrel::WinScreen* win;
    fendrel::LoseScreen* lose;
    // Real time of the latest ShowScreenOfType() call, and -1 until the first one. Tests subtract
    // the time at which a state was entered to measure the delay before its screen.
    double lastShowRealtime = -1;

protected:
    engine::Task<fendrel::UIPopUp*> ShowPopUpOfType(const std::type_info&) override { co_return nullptr; }
    fendrel::UIPopUp* HidePopUpOfType(const std::type_info&) override { return nullptr; }
    fendrel::UIScreen* FindScreen(ScreenTest) const override { return nullptr; }
    fendrel::UIPopUp* FindPopUp(PopUpTest) const override { return nullptr; }
    // Stands behind the interface's show-by-type call. It picks one of the four prepared screens
    // by exact type; any other type gives null, which becomes the current screen and is noted as
    // "ShowScreen none". Nothing is awaited, so the body runs to its end without pausing.
    engine::Task<fendrel::UIScreen*> ShowScreenOfType(const std::type_info& type) override {
        fendrel::UIScreen* screen = nullptr;
        if (type == typeid(fendrel::HomeScreen)) {
            screen = home;
        } else if (type == typeid(fendrel::GameplayScreen)) {
            screen = gameplay;
        } else if (type == typeid(fendrel::WinScreen)) {
            screen = win;
        } else if (type == typeid(fendrel::LoseScreen)) {
            screen = lose;
        }
        _current = screen;
        // Taken before the journal entry is added, so a test that has waited for the entry can
        // rely on this time being set.
        lastShowRealtime = engine::Time::RealtimeSinceStartup();
        _journal.push_back("ShowScreen " + NameOf(screen));
        co_return screen;
    }

private:
    // Accepts null because ShowScreenOfType() passes it on for a type it does not know.
    static std::string NameOf(const fendrel::UIScreen* screen) {
        return screen != nullptr ? screen->GetGameObject().Name() : std::string("none");
    }
    // Held by reference: the test's journal must outlive the fake, and a journal.clear() in the
    // test takes effect here at once.
    Journal& _journal;
    fendrel::UIScreen* _current = nullptr;
};

// Notes the subscribe and unsubscribe calls, so a test can check where they fall among the screen
// changes. All queries answer as if no aircraft existed: null settings and data, an empty list and
// an empty id.
class FakeAircraftInitializer final : public fendrel::IAircraftInitializer {
public:
    explicit FakeAircraftInitializer(Journal& journal) : _journal(journal) {}
    void TrySubscribe() override { _journal.push_back("Aircraft.TrySubscribe"); }
    void TryUnsubscribe() override { _journal.push_back("Aircraft.TryUnsubscribe"); }

    // An empty collection: the game flow reads none of it.
    engine::Event<>& OnUnlock() override { return _event; }
    // Returns the same event object as OnUnlock() and OnEquip(). Invoking it would reach the
    // listeners of all three, so split it before a test needs to tell them apart.
    engine::Event<>& OnUpgrade() override { return _event; }
    engine::Event<>& OnEquip() override { return _event; }
    const std::vector<const fendrel::AircraftSettings*>& AircraftSettingsArray() const override {
        return _none;
    }
    const std::string& SelectedAircraftId() const override { return _id; }
    const std::string& EquippedAircraftId() const override { return _id; }
    const fendrel::AircraftSettings* GetSettings(const std::string&) const override { return nullptr; }
    fendrel::AircraftData* GetEquippedAircraftData() const override { return nullptr; }
    void SetSelectedAircraft(const std::string&) override {}
    void EquipAircraft(const std::string&) override {}
    void UpdateUnlocking() override {}
    void AddUpgrade(const std::string&, int32_t) override {}
    void AddUnlockCards(int32_t) override {}
    fendrel::AircraftData* GetUnlockedUpgradableAircraftData() const override { return nullptr; }
    bool HasUpgradableAircraft() const override { return false; }

private:
    Journal& _journal;
    engine::Event<> _event;
    std::vector<const fendrel::AircraftSettings*> _none;
    std::string _id;
};

// Has no journal: a test reads Active() directly. It starts active, so finding it inactive later
// shows that SetActive(false) was called in between.
class FakeInputService final : public fendrel::IInputService {
public:
    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    engine::Vector2 Axis() const override { return {}; }

private:
    bool _active = true;
};

// Overrides just the call that a test looks for; the rest comes from the shared stub. The entry
// tells a win, which drops the target, from a loss, which keeps it.
class FakeFollowingCamera final : public content_test::FollowingCameraStub {
public:
    explicit FakeFollowingCamera(Journal& journal) : _journal(journal) {}
    void RemoveTarget() override { _journal.push_back("Camera.RemoveTarget"); }

private:
    Journal& _journal;
};

// The increments are noted but not carried out: after "Chapter.IncrementLevel" the level number is
// still 1. Tests therefore check that progress was asked for, and how often, not the resulting
// numbers.
class FakeChapterManager final : public fendrel::IChapterManager {
public:
    explicit FakeChapterManager(Journal& journal) : _journal(journal) {}
    void IncrementLevel() override { _journal.push_back("Chapter.IncrementLevel"); }
    void IncrementMission() override { _journal.push_back("Chapter.IncrementMission"); }

    // A fresh progress without chapters.
    int32_t CurrentGlobalLevelNumber() const override { return 1; }
    int32_t CurrentMissionNumber() const override { return 1; }
    int32_t CurrentChapterNumber() const override { return 1; }
    // Null, as are the chapter and mission lookups below, so code run against this fake has to
    // cope with missing settings.
    const fendrel::ChapterSettings* CurrentChapterSetting() const override { return nullptr; }
    engine::Event<>& OnLevelChanged() override { return _event; }
    engine::Event<>& OnMissionChanged() override { return _event; }
    engine::Event<>& OnChapterChanged() override { return _event; }
    void IncrementChapter() override {}
    void SetLevel(int32_t) override {}
    void SetMission(int32_t) override {}
    void SetChapter(int32_t) override {}
    const fendrel::ChapterSettings* GetChapterSetting(int32_t) const override { return nullptr; }
    const fendrel::MissionSettings* GetMissionSettings(int32_t) const override { return nullptr; }
    void UpdateSkybox() override {}

private:
    Journal& _journal;
    engine::Event<> _event;
};

class FakeDailyRewardManager final : public fendrel::IDailyRewardManager {
public:
    explicit FakeDailyRewardManager(Journal& journal) : _journal(journal) {}
    // The value is part of the entry, so Complete(1) gives "Daily.Complete 1" and a call with
    // another number would not match it. Completed() stays 0 regardless.
    void Complete(int value) override { _journal.push_back("Daily.Complete " + std::to_string(value)); }
    engine::Event<>& OnUpdate() override { return _onUpdate; }
    int32_t Completed() const override { return 0; }
    int32_t Claimed() const override { return 0; }
    std::chrono::system_clock::time_point ResetDateTime() const override { return {}; }
    const fendrel::DailyRewardSettings* DailyRewardSettings() const override { return nullptr; }
    void Initialize() override {}
    int32_t TryClaim() override { return 0; }
    void UpdateDailyResetTime() override {}
    void Reset() override {}

private:
    Journal& _journal;
    engine::Event<> _onUpdate;
};

// Runs its queue in order, without a loading screen.
class FakeAssetManager final : public fendrel::IAssetManager {
public:
    explicit FakeAssetManager(Journal& journal) : _journal(journal) {}
    // Null before the first load. Afterwards it keeps returning the last operation even when the
    // queue is empty, which lets a test read its final state.
    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return _current.get(); }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation> operation) override {
        _journal.push_back("QueueLoadingOperation");
        _queue.push_back(std::move(operation));
    }
    // Cancels before the members are destroyed, so a LoadQueued() still waiting on an operation
    // can see that this object has gone.
    ~FakeAssetManager() override { _lifetime.Cancel(); }
    // Loads the queued operations one after another, each starting when the one before has
    // finished, then calls onCompleted once. With an empty queue it goes straight to the callback.
    // An operation queued during a load is picked up by the same loop.
    engine::Task<> LoadQueued(std::function<void()> onCompleted) override {
        // A local copy lives in the coroutine's frame and not in this object, so it can still be
        // read after the fake is destroyed.
        const engine::CancellationToken alive = _lifetime.Token();
        _journal.push_back("LoadQueued");
        while (!_queue.empty()) {
            // Moved into _current before the pop, so a shared owner remains while Load() runs and
            // CurrentLoadingOperation() reports the running one.
            _current = _queue.front();
            _queue.pop_front();
            co_await _current->Load([](float) {});
            // Must come directly after the wait, before the loop touches _queue again: if the fake
            // was destroyed meanwhile, its members are gone. The callback is skipped too in that
            // case.
            if (alive.IsCancellationRequested()) {
                co_return;
            }
        }
        if (onCompleted) {
            onCompleted();
        }
    }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference&,
                                                      engine::CancellationToken) override {
        co_return nullptr;
    }
    void UnloadAssetByReference(const engine::AssetReference&) override {}

private:
    Journal& _journal;
    std::deque<std::shared_ptr<fendrel::ILoadingOperation>> _queue;
    std::shared_ptr<fendrel::ILoadingOperation> _current;
    engine::CancellationTokenSource _lifetime;
};

// Records the requests; a test completes them with Finish().
class FakeSceneLoader final : public fendrel::ISceneLoader {
public:
    explicit FakeSceneLoader(Journal& journal) : _journal(journal) {}
    // Writes mode and flag into the entry: Single with setActive gives "LoadScene Game single
    // active", any other mode reads "additive", and a false flag adds nothing. The callback is
    // kept, not called, so the load stays open for as long as the test wants.
    void LoadScene(const std::string& sceneName, fendrel::LoadSceneMode mode, bool setActive,
                   std::function<void(engine::Scene&)> onComplete) override {
        _journal.push_back("LoadScene " + sceneName +
                           (mode == fendrel::LoadSceneMode::Single ? " single" : " additive") +
                           (setActive ? " active" : ""));
        _pending.push_back({sceneName, std::move(onComplete)});
    }
    // Unlike LoadScene(), completes inside the call. The scene itself is left alone; only the
    // request is noted.
    void UnloadScene(engine::Scene& scene, std::function<void()> onComplete) override {
        _journal.push_back("UnloadScene " + scene.Name());
        if (onComplete) {
            onComplete();
        }
    }
    // Completes the open requests in the order they were made. It creates scenes but removes none,
    // not even for a Single load, so a test drops its old scene context itself. With nothing
    // pending it does nothing.
    void Finish() {
        // Takes the list away before any callback runs: a callback that calls LoadScene() again
        // would otherwise grow the vector being looped over. Such a new request waits for the next
        // Finish().
        auto pending = std::move(_pending);
        // A moved-from vector has no guaranteed content, so clearing it makes sure that no request
        // is completed twice.
        _pending.clear();
        for (auto& [name, onComplete] : pending) {
            engine::Scene& scene = engine::Engine::Current().CreateScene(name);
            if (onComplete) {
                onComplete(scene);
            }
        }
    }

private:
    struct Pending {
        std::string name;
        std::function<void(engine::Scene&)> onComplete;
    };
    Journal& _journal;
    std::vector<Pending> _pending;
};

}  // namespace fendreltest
