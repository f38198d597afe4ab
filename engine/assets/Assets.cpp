/*
 * Gives game code its assets and scenes over time, on top of the synchronous cache. A load counts
 * its reference at once, waits a frame if the entry is still pending, then has the cache load it;
 * Release gives the reference back. Scene requests are queued and built in the end-of-frame phase,
 * which completes the task their caller awaits. A catalogue has to be opened before either can
 * succeed.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/Registries.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/TypeName.h"

namespace engine {

// A scene request between LoadSceneAsync and the end of the frame that builds it. It is shared by
// the queue and the waiting coroutine, and `done` ends with a result, an exception or a
// cancellation.
struct Assets::PendingScene {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    SceneBuilder builder;
    TaskCompletionSource<> done;
};

namespace {

// Completes a first load on the next frame even when every caller stopped waiting.
Task<> FinishLater(AssetCache* cache, std::shared_ptr<AssetCache::Entry> entry) {
    co_await Tasks::NextFrame();
    // Everyone may have released the entry during the wait. If a caller has loaded it already,
    // Load does nothing.
    if (!entry->retired) {
        cache->Load(entry);
    }
}

}  // namespace

Assets::Assets(Engine& engine) : _engine(engine) {
    _engine.RegisterSystem(EnginePhase::EndOfFrame, this);
}

Assets::~Assets() {
    _engine.UnregisterSystem(this);
    // Requests never built are cancelled, so that their callers do not wait forever.
    for (auto& pending : _pendingScenes) {
        pending->done.TrySetCanceled();
    }
}

void Assets::Open(const std::string& rootDir) {
    Open(Catalogue::Open(rootDir));
}

void Assets::Open(Catalogue opened) {
    auto catalogue = std::make_unique<Catalogue>(std::move(opened));
    // The old catalogue and cache are kept, not destroyed: pointers already handed out lead into
    // them, and a load waiting for its frame still holds the old cache. The catalogue lives on the
    // heap because the cache refers to it by address.
    if (_catalogue) {
        _oldCatalogues.push_back(std::move(_catalogue));
        _oldCaches.push_back(std::move(_cache));
    }
    _catalogue = std::move(catalogue);
    _cache = std::make_unique<AssetCache>(*_catalogue);
}

const Catalogue& Assets::GetCatalogue() const {
    static const Catalogue empty;
    return _catalogue ? *_catalogue : empty;
}

// Failures come back inside the Outcome, not as a throw. The parameters are taken by value because
// the coroutine can outlast the caller's arguments.
Task<Assets::Outcome> Assets::LoadObject(std::string key, CancellationToken token) {
    std::shared_ptr<AssetCache::Entry> entry = _cache ? _cache->Get(key) : nullptr;
    if (!entry) {
        std::string message = _cache ? "Key not found in the catalogue: '" + key + "'"
                                     : "No catalogue is open to load '" + key + "'";
        Log::Error("{}", message);
        co_return Outcome{{}, std::make_exception_ptr(AssetError(message))};
    }
    // Counted before the wait, so that another holder's release cannot retire the entry meanwhile.
    // Cancellation or failure below does not take the reference back.
    ++entry->references;
    if (entry->state == AssetCache::Entry::State::Pending) {
        // The first caller schedules one completion for the entry, and later callers in the same
        // frame find the flag set. It loads the entry even if each of them cancels.
        if (!entry->finishing) {
            entry->finishing = true;
            FinishLater(_cache.get(), entry).Forget();
        }
        // Remembered before suspending, since Open may replace `_cache` during the wait while this
        // entry belongs to the old one.
        AssetCache* cache = _cache.get();
        std::exception_ptr cancelled;
        try {
            co_await Tasks::NextFrame(std::move(token));
        } catch (const OperationCanceled&) {
            cancelled = std::current_exception();
        }
        if (cancelled) {
            co_return Outcome{{}, cancelled};
        }
        if (!entry->retired) {
            cache->Load(entry);
        }
    }
    // An entry retired during the wait is still pending and has no error text, hence the message
    // about the release.
    if (entry->state != AssetCache::Entry::State::Loaded) {
        std::string message =
            entry->error.empty() ? "'" + key + "' was released before it loaded" : entry->error;
        co_return Outcome{{}, std::make_exception_ptr(AssetError(message))};
    }
    co_return Outcome{{entry->settings, entry->prefab.get()}, nullptr};
}

void Assets::RejectType(const std::string& key, const Loaded& loaded, const std::type_info& wanted,
                        bool release) {
    // Gives back the reference taken by the load being rejected. `loaded` may still be read below,
    // because the cache keeps the objects of a retired entry.
    if (release) {
        Release(AssetReference(key));
    }
    std::string what = loaded.prefab
                           ? std::string("prefab")
                           : (loaded.settings ? loaded.settings->AssetTypeName() : std::string("nothing"));
    throw AssetError("'" + key + "' is a " + what + ", not a " + TypeName(wanted));
}

void Assets::Release(const AssetReference& reference) {
    // Uses Find, not Get, so releasing an unknown key creates no entry. A release without a load
    // is logged and otherwise ignored.
    std::shared_ptr<AssetCache::Entry> entry = _cache ? _cache->Find(reference.RuntimeKey()) : nullptr;
    if (!entry || entry->references <= 0) {
        Log::Error("Release of '{}', which holds no load", reference.RuntimeKey());
        return;
    }
    _cache->Release(*entry);
}

bool Assets::IsLoaded(const AssetReference& reference) const {
    std::shared_ptr<AssetCache::Entry> entry = _cache ? _cache->Find(reference.RuntimeKey()) : nullptr;
    return entry && entry->state == AssetCache::Entry::State::Loaded;
}

// Includes the references held by other loaded assets that depend on this one, not just those of
// callers.
int Assets::ReferenceCount(const AssetReference& reference) const {
    std::shared_ptr<AssetCache::Entry> entry = _cache ? _cache->Find(reference.RuntimeKey()) : nullptr;
    return entry ? entry->references : 0;
}

// Loads at once, without waiting a frame, and takes no reference. Being resident, the entry
// survives later loads and releases that bring its count back to zero.
Assets::Loaded Assets::LoadResident(const std::string& key) {
    std::shared_ptr<AssetCache::Entry> entry = _cache ? _cache->Get(key) : nullptr;
    if (!entry) {
        std::string message = "Key not found in the catalogue: '" + key + "'";
        Log::Error("{}", message);
        throw AssetError(message);
    }
    entry->resident = true;
    _cache->Load(entry);
    if (entry->state != AssetCache::Entry::State::Loaded) {
        throw AssetError(entry->error);
    }
    return Loaded{entry->settings, entry->prefab.get()};
}

std::vector<std::string> Assets::KeysUnder(const std::string& folder, bool prefabs) const {
    std::string prefix = folder;
    // Reduces any trailing slashes to exactly one: "ui//" becomes "ui/", which matches "ui/home"
    // but not "ui_home". An empty folder or "/" leaves an empty prefix, which matches every key.
    while (!prefix.empty() && prefix.back() == '/') {
        prefix.pop_back();
    }
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<std::string> keys;
    if (!_catalogue) {
        return keys;
    }
    for (const CatalogueEntry& e : _catalogue->Entries()) {
        // Layouts count as prefabs here, since both load as one.
        const bool isPrefab = e.kind != AssetKind::Settings;
        if (isPrefab == prefabs && e.key.compare(0, prefix.size(), prefix) == 0) {
            keys.push_back(e.key);
        }
    }
    return keys;
}

Task<> Assets::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    const SceneEntry* scene = _catalogue ? _catalogue->FindScene(name) : nullptr;
    const SceneBuilder* builder = scene ? SceneRegistry::Find(scene->builder) : nullptr;
    // Checked before anything is unloaded, so a wrong name leaves the current scenes as they are.
    if (builder == nullptr) {
        std::string message =
            scene ? "Scene '" + name + "': no scene builder is registered as '" + scene->builder + "'"
                  : "Scene not found in the catalogue: '" + name + "'";
        Log::Error("{}", message);
        throw AssetError(message);
    }
    auto pending = std::make_shared<PendingScene>();
    pending->name = name;
    pending->mode = mode;
    pending->builder = *builder;
    // A single load clears the other scenes at the time of the request, sparing the persistent
    // one; the new scene is built at the end of a frame.
    if (mode == LoadSceneMode::Single) {
        for (const auto& s : _engine.Scenes()) {
            if (s.get() != &_engine.PersistentScene()) {
                _engine.UnloadScene(*s);
            }
        }
    }
    _pendingScenes.push_back(pending);
    Task<> done = pending->done.GetTask();
    co_await done;
}

void Assets::OnPhase(EnginePhase phase) {
    if (phase != EnginePhase::EndOfFrame || _pendingScenes.empty()) {
        return;
    }
    // Scenes asked for while these build wait for the next frame's end.
    std::vector<std::shared_ptr<PendingScene>> batch;
    batch.swap(_pendingScenes);
    for (auto& pending : batch) {
        BuildScene(*pending);
    }
}

void Assets::BuildScene(PendingScene& pending) {
    ProjectContext& project = _engine.Service<ProjectContext>();
    Scene& scene = _engine.CreateScene(pending.name);
    try {
        // The project context is built once, along with the first scene that needs it, and a
        // catalogue that names no project builder skips it.
        if (!project.IsBuilt() && !_catalogue->ProjectBuilder().empty()) {
            const SceneBuilder* builder = SceneRegistry::Find(_catalogue->ProjectBuilder());
            if (builder == nullptr) {
                throw AssetError("The project context: no scene builder is registered as '" +
                                 _catalogue->ProjectBuilder() + "'");
            }
            // Its objects are made in a loaded scene, then moved to the persistent one.
            Scene* previous = _engine.ActiveScene();
            _engine.SetActiveScene(scene);
            // Bound before the build so that the project's own objects can already ask for Assets.
            project.GetContainer().Bind<Assets>().FromInstance(*this);
            project.Build(*builder);
            // With no earlier active scene, the new one simply stays active.
            if (previous != nullptr) {
                _engine.SetActiveScene(*previous);
            }
        }
        // The project's container is passed in so that the scene's objects can reach the project's
        // services.
        SceneContext::Build(scene, pending.builder, &project.GetContainer());
        // An additive scene leaves the active scene unchanged.
        if (pending.mode == LoadSceneMode::Single) {
            _engine.SetActiveScene(scene);
        }
        pending.done.TrySetResult();
    } catch (const std::exception& e) {
        // The half-built scene is removed and the awaiting caller gets the same exception. It does
        // not leave this method, so the other scenes of the batch are still built.
        Log::Error("Loading scene '{}' failed: {}", pending.name, e.what());
        _engine.UnloadScene(scene);
        pending.done.TrySetException(std::current_exception());
    }
}

}  // namespace engine
