#pragma once
// Internal to engine/assets: the loaded assets of one catalogue by key, with reference counts.
// Loading here is synchronous; Assets adds the frame timing, and the content validator uses a
// cache of its own.
//
// An entry whose count falls to zero leaves the cache (the next load of its key is a fresh one),
// but its objects stay alive until the cache goes: a holder of a released settings pointer or
// Prefab never dangles, and a Prefab's address is never reused within the run.
#include "engine/assets/Catalogue.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/di/Prefab.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetCache {
public:
    struct Entry {
        enum class State { Pending, Loading, Loaded, Failed };

        std::string key;
        const CatalogueEntry* source = nullptr;
        State state = State::Pending;
        int references = 0;
        bool resident = false;   // built-in resources stay for the run
        bool retired = false;    // released to zero: no longer the key's entry
        bool finishing = false;  // a later-frame completion is scheduled (Assets)
        SettingsAsset* settings = nullptr;
        std::unique_ptr<SettingsAsset> ownedSettings;
        std::vector<std::unique_ptr<SettingsAsset>> inlines;
        std::unique_ptr<Prefab> prefab;
        std::vector<std::shared_ptr<Entry>> dependencies;  // each holds one reference
        std::string error;
    };

    // `logFailures`: failed loads also go to the log (the validator reports them itself).
    explicit AssetCache(const Catalogue& catalogue, bool logFailures = true)
        : _catalogue(catalogue), _logFailures(logFailures) {}
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    const Catalogue& GetCatalogue() const { return _catalogue; }

    // The key's entry, made pending when new; null when the catalogue has no such key.
    std::shared_ptr<Entry> Get(const std::string& key);
    std::shared_ptr<Entry> Find(const std::string& key) const;
    // Loads a pending entry now (settings read, layout parsed, builder found); Failed keeps the
    // reason in `error`, which is also logged.
    void Load(const std::shared_ptr<Entry>& entry);
    // Drops one reference; at zero (and not resident) the entry is retired.
    void Release(Entry& entry);

private:
    class Services;

    void Retire(Entry& entry);

    const Catalogue& _catalogue;
    bool _logFailures = true;
    std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
    std::vector<std::shared_ptr<Entry>> _retired;
};

}  // namespace engine
