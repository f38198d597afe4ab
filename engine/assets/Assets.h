#pragma once
// Assets: the engine's asset service (one per engine: engine.Service<Assets>()). It reads the
// catalogue of a content folder (the app says which) and hands out one object per key.
//
//   Assets& assets = engine.Service<Assets>();
//   assets.Open(contentDir);                                     // throws ContentError
//   Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(ref, token);
//   ...
//   assets.Release(ref);
//
// Loads (LoadAsset):
// - The first load of a key completes on a later frame (the next tasks phase); once the asset is
//   loaded, a load completes inline (no frame passes). Loading a key twice yields the same object.
// - Every LoadAsset call of a key that the catalogue has takes one reference, which its caller
//   gives back with Release, whatever became of the task (a cancelled wait, a failed load). The
//   token cancels only the wait: the load goes on and stays cached.
// - A key the catalogue lacks fails the task with AssetError "Key not found in the catalogue:
//   '<key>'" (also logged) and takes no reference. A file that cannot be read or parsed fails every
//   load of the key with the content error (file, line and column, or field) until released.
// - When the last reference goes, the next load is a fresh one (a new object, on a later frame).
//   Released objects are not freed before the service ends, so late holders never dangle.
// - T is a settings type (or SettingsAsset) or Prefab. A mismatched T fails the task and gives
//   its reference back.
//
// Built-in resources: Load<T>(key) and LoadAll<T>(folder) load at once and stay for the run.
// LoadAll takes every key under "folder/" (keys sorted) whose asset is a T.
//
// Scenes: LoadSceneAsync(name, mode) builds the scene that the manifest names with its registered
// builder, at the end of the frame: in single mode after every loaded scene but the persistent one
// has been unloaded, and the new scene becomes the active one. The project context (the manifest's
// "project" builder) is built once, before the first scene. The task completes in the next frame's
// tasks phase.
//
// JSON layouts ("levels"): a prefab described as a node tree.
//   { "name": "L01", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],
//     "layer": 0, "tag": "Untagged",
//     "components": [ {"$type": "Gate", "_value": 3, "_wall": "Walls/Wall1", "_settings": "mod_weapon"} ],
//     "children": [ {"name": "Walls", "children": [...]},
//                   {"prefab": "tmpl_coin", "position": [0, 0, 40],
//                    "overrides": [ {"$type": "Coin", "_amount": 5} ]} ] }
// Component types are registered with ComponentRegistry; their fields are read like settings
// fields; Ref<T> fields name an object of the layout by its path from the layout's root. A child
// with "prefab" is an instance of that catalogue prefab, built as part of the layout; "overrides"
// sets fields of components its prefab made.
#include "engine/assets/AssetReference.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/di/Context.h"
#include "engine/di/Prefab.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class AssetCache;

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LoadSceneMode { Single, Additive };

class Assets final : public IEngineService, private IEngineSystem {
public:
    explicit Assets(Engine& engine);
    ~Assets() override;

    // Reads <rootDir>/manifest.json; throws ContentError. Opening another folder later starts a
    // new cache (objects loaded before stay valid).
    void Open(const std::string& rootDir);
    // The same with a catalogue already read (and validated): its parsed files are not read again.
    void Open(Catalogue catalogue);
    bool IsOpen() const { return _catalogue != nullptr; }
    const Catalogue& GetCatalogue() const;

    template <class T>
    Task<T*> LoadAsset(AssetReference reference, CancellationToken token = {});
    // Gives back one reference; releasing a key that holds none is logged.
    void Release(const AssetReference& reference);
    bool IsLoaded(const AssetReference& reference) const;
    int ReferenceCount(const AssetReference& reference) const;

    // Built-in resources; throw AssetError.
    template <class T>
    T* Load(const std::string& key);
    template <class T>
    std::vector<T*> LoadAll(const std::string& folder);

    Task<> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);

private:
    struct Loaded {
        SettingsAsset* settings = nullptr;
        Prefab* prefab = nullptr;
    };
    // The inner load never fails its own task (a failed task that is awaited after it finished
    // would still be reported as unobserved); the error travels in the result.
    struct Outcome {
        Loaded loaded;
        std::exception_ptr error;
    };
    struct PendingScene;

    template <class T>
    static T* As(const Loaded& loaded) {
        if constexpr (std::is_same_v<T, Prefab>) {
            return loaded.prefab;
        } else {
            static_assert(std::is_base_of_v<SettingsAsset, T>, "assets are settings types or Prefab");
            return dynamic_cast<T*>(loaded.settings);
        }
    }

    Task<Outcome> LoadObject(std::string key, CancellationToken token);
    [[noreturn]] void RejectType(const std::string& key, const Loaded& loaded, const std::type_info& wanted,
                                 bool release);
    Loaded LoadResident(const std::string& key);
    std::vector<std::string> KeysUnder(const std::string& folder, bool prefabs) const;
    void OnPhase(EnginePhase phase) override;
    void BuildScene(PendingScene& pending);

    Engine& _engine;
    std::unique_ptr<Catalogue> _catalogue;
    std::unique_ptr<AssetCache> _cache;
    std::vector<std::unique_ptr<Catalogue>> _oldCatalogues;  // kept with their caches' objects
    std::vector<std::unique_ptr<AssetCache>> _oldCaches;
    std::vector<std::shared_ptr<PendingScene>> _pendingScenes;
};

template <class T>
Task<T*> Assets::LoadAsset(AssetReference reference, CancellationToken token) {
    Task<Outcome> load = LoadObject(reference.RuntimeKey(), std::move(token));
    Outcome outcome = co_await load;
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    const Loaded& loaded = outcome.loaded;
    T* typed = As<T>(loaded);
    if (typed == nullptr) {
        RejectType(reference.RuntimeKey(), loaded, typeid(T), true);
    }
    co_return typed;
}

template <class T>
T* Assets::Load(const std::string& key) {
    Loaded loaded = LoadResident(key);
    T* typed = As<T>(loaded);
    if (typed == nullptr) {
        RejectType(key, loaded, typeid(T), false);
    }
    return typed;
}

template <class T>
std::vector<T*> Assets::LoadAll(const std::string& folder) {
    std::vector<T*> found;
    for (const std::string& key : KeysUnder(folder, std::is_same_v<T, Prefab>)) {
        try {
            if (T* typed = As<T>(LoadResident(key))) {
                found.push_back(typed);
            }
        } catch (const AssetError&) {
            // Logged where it failed; the others still load.
        }
    }
    return found;
}

}  // namespace engine
