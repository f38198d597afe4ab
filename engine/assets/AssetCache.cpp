/*
 * Loads the assets of a catalogue by key and keeps each one while something refers to it. Get
 * makes a pending entry and Load takes it through Loading to Loaded or Failed. While content is
 * read, a Services object resolves the keys it names by calling back into Get and Load, so one
 * load can recurse through a chain of dependencies. Release runs the other way: a count that
 * reaches zero retires the entry, which then releases its own dependencies.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/JsonIo.h"
#include "engine/assets/Registries.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Resolution of the keys an asset names, on behalf of that asset's entry: each dependency holds
// one reference for as long as the entry is cached.
class AssetCache::Services final : public detail::ReadServices {
public:
    Services(AssetCache& cache, std::shared_ptr<Entry> owner) : _cache(cache), _owner(std::move(owner)) {}

    SettingsAsset* ResolveAsset(const std::string& key, std::string& error) override {
        std::shared_ptr<Entry> dependency = Dependency(key, error);
        if (!dependency) {
            return nullptr;
        }
        // The key exists but holds a prefab or layout: the caller gets both a null and the reason
        // in `error`.
        if (dependency->settings == nullptr) {
            error = "'" + key + "' is not a settings asset";
        }
        return dependency->settings;
    }

    const Prefab* ResolvePrefab(const std::string& key, std::string& error) override {
        std::shared_ptr<Entry> dependency = Dependency(key, error);
        if (!dependency) {
            return nullptr;
        }
        if (dependency->prefab == nullptr) {
            error = "'" + key + "' is not a prefab";
        }
        return dependency->prefab.get();
    }

    void AdoptInline(std::unique_ptr<SettingsAsset> asset) override {
        _owner->inlines.push_back(std::move(asset));
    }

private:
    // Finds, loads and counts one dependency of the owner. On an unknown key or a failed load it
    // returns null with `error` set and takes no reference.
    std::shared_ptr<Entry> Dependency(const std::string& key, std::string& error) {
        std::shared_ptr<Entry> dependency = _cache.Get(key);
        if (!dependency) {
            error = "unknown asset key '" + key + "'";
            return nullptr;
        }
        if (dependency->state == Entry::State::Loading) {
            return dependency;  // an asset referring back to one being read: no reference cycle
        }
        _cache.Load(dependency);
        if (dependency->state == Entry::State::Failed) {
            error = "'" + key + "' could not be loaded";
            return nullptr;
        }
        // A layout is built after its load, possibly when its owner has already retired and handed
        // back its references. A reference added now would have no later Release to match it, so
        // the dependency is made resident instead.
        if (_owner->retired) {
            dependency->resident = true;  // a released prefab still building: keep what it uses
        } else if (std::find(_owner->dependencies.begin(), _owner->dependencies.end(), dependency) ==
                   _owner->dependencies.end()) {
            // One reference per owner, however often the key is named: a layout naming the same
            // prefab three times adds 1, which matches the single Release when the owner retires.
            ++dependency->references;
            _owner->dependencies.push_back(dependency);
        }
        return dependency;
    }

    AssetCache& _cache;
    std::shared_ptr<Entry> _owner;
};

AssetCache::~AssetCache() {
    // Prefab templates go with the cache; settings objects after the prefabs that may read them.
    for (auto& [key, entry] : _entries) {
        entry->prefab.reset();
    }
    // Retired entries still own their prefabs, so they need the same pass before the members are
    // destroyed and settings in either list go away.
    for (auto& entry : _retired) {
        entry->prefab.reset();
    }
}

// Neither loads nor counts. An unknown key leaves nothing in the map, and a key whose entry was
// retired gets a fresh pending one. The entry points into the catalogue, which must therefore
// outlive the cache.
std::shared_ptr<AssetCache::Entry> AssetCache::Get(const std::string& key) {
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        return it->second;
    }
    const CatalogueEntry* source = _catalogue.Find(key);
    if (source == nullptr) {
        return nullptr;
    }
    auto entry = std::make_shared<Entry>();
    entry->key = key;
    entry->source = source;
    _entries.emplace(key, entry);
    return entry;
}

std::shared_ptr<AssetCache::Entry> AssetCache::Find(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : it->second;
}

// Only a pending entry is loaded, so repeated calls cost nothing and a failed entry is not tried
// again while it stays in the map. Standard exceptions end here as the Failed state; callers must
// check the state afterwards.
void AssetCache::Load(const std::shared_ptr<Entry>& entry) {
    if (entry->state != Entry::State::Pending) {
        return;
    }
    // Set before any reading: if A names B and B names A, the inner lookup sees A as Loading and
    // stops there instead of recursing without end.
    entry->state = Entry::State::Loading;
    const CatalogueEntry& source = *entry->source;
    try {
        switch (source.kind) {
            case AssetKind::Settings: {
                auto document = _catalogue.Document(source.file);
                Services services(*this, entry);
                std::vector<std::string> errors;
                // The callback publishes the object in `settings` while `ownedSettings` is still
                // unset, which is what lets an asset that refers back to this one get its pointer.
                entry->ownedSettings =
                    detail::ReadSettings(*document, source.fragment, entry->key, services, errors,
                                         [&](SettingsAsset& made) { entry->settings = &made; });
                // Problems are gathered and joined one per line, so a single failed load reports
                // them together.
                if (!errors.empty()) {
                    std::string text;
                    for (const std::string& e : errors) {
                        text += (text.empty() ? "" : "\n") + e;
                    }
                    throw ContentError(text);
                }
                break;
            }
            case AssetKind::Level: {
                std::shared_ptr<const detail::JsonDocument> document = _catalogue.Document(source.file);
                AssetCache* cache = this;
                // The entry owns the prefab and the prefab owns this function, so a strong pointer
                // here would keep the entry alive forever. The parsed document is shared and stays
                // with the function.
                std::weak_ptr<Entry> weak = entry;
                std::string file = source.file;
                entry->prefab = std::make_unique<Prefab>(
                    entry->key, [cache, weak, document, file](BuildContext& ctx, GameObject& root) {
                        std::shared_ptr<Entry> owner = weak.lock();
                        if (!owner) {
                            throw ContentError(file + ": its content is no longer loaded");
                        }
                        Services services(*cache, owner);
                        detail::BuildLayout(*document, ctx, root, services);
                    });
                break;
            }
            case AssetKind::Prefab: {
                const PrefabBuilder* builder = PrefabRegistry::Find(source.builder);
                if (builder == nullptr) {
                    throw ContentError("manifest.json: prefab '" + entry->key +
                                       "': no builder is registered as '" + source.builder + "'");
                }
                entry->prefab = std::make_unique<Prefab>(entry->key, *builder,
                                                         PrefabRegistry::FindRootFactory(source.builder));
                break;
            }
        }
        entry->state = Entry::State::Loaded;
    } catch (const std::exception& e) {
        entry->state = Entry::State::Failed;
        entry->error = e.what();
        if (_logFailures) {
            Log::Error("Loading '{}' failed: {}", entry->key, entry->error);
        }
        // Dependencies resolved before the failure were already counted; without this they would
        // stay loaded on behalf of an entry that is of no use.
        for (auto& dependency : entry->dependencies) {
            Release(*dependency);
        }
        entry->dependencies.clear();
    }
}

// A surplus call is ignored, so the count never goes below zero. From 2, the first call leaves 1
// and the second retires the entry, unless it is resident.
void AssetCache::Release(Entry& entry) {
    if (entry.references <= 0) {
        return;
    }
    if (--entry.references == 0 && !entry.resident) {
        Retire(entry);
    }
}

void AssetCache::Retire(Entry& entry) {
    auto it = _entries.find(entry.key);
    // The key may by now belong to a newer entry, which must not be removed in place of this one.
    if (it == _entries.end() || it->second.get() != &entry) {
        return;
    }
    // Takes ownership before the erase, since the map may hold the last pointer to the entry that
    // `entry` refers to.
    std::shared_ptr<Entry> kept = std::move(it->second);
    _entries.erase(it);
    kept->retired = true;
    if (kept->prefab) {
        kept->prefab->DropTemplate();
    }
    // Moved to a local because `kept` may be given away below and the releases can retire further
    // entries in turn.
    std::vector<std::shared_ptr<Entry>> dependencies = std::move(kept->dependencies);
    kept->dependencies.clear();
    // A pending entry has never handed out an object, so there is nothing to keep alive for its
    // holders.
    if (kept->state != Entry::State::Pending) {
        _retired.push_back(std::move(kept));
    }
    for (auto& dependency : dependencies) {
        Release(*dependency);
    }
}

}  // namespace engine
