/*
 * Turns a folder's manifest into a key-sorted table of entries and parses the files behind them on
 * demand. Open splits and checks each file reference, sorts, then refuses repeated keys, throwing
 * ContentError rather than returning a partial catalogue. Document fills a store of parsed files
 * that copies of an opened catalogue share, so a parse or failure met through one copy is known to
 * the others.
 */
#include "engine/assets/Catalogue.h"

#include "engine/assets/JsonIo.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace engine {

namespace {

// Content names its files relative to its own folder: an absolute path or a step up out of it
// would let a manifest read anything on the machine.
bool StaysInside(const std::string& file) {
    const std::filesystem::path path(file);
    // A root name alone is refused too: on Windows "C:x.json" is not absolute, yet it leaves the
    // folder.
    if (file.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Normalising first folds harmless steps: "a/../b.json" becomes "b.json" and passes, while
    // "a/../../b.json" becomes "../b.json" and is refused.
    for (const std::filesystem::path& part : path.lexically_normal()) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

// A file lands in one of the two maps after its first request. Failures are kept as message text,
// from which a new ContentError is made each time.
struct Catalogue::Documents {
    std::map<std::string, std::shared_ptr<const detail::JsonDocument>, std::less<>> parsed;
    std::map<std::string, std::string, std::less<>> failed;
};

Catalogue Catalogue::Open(const std::string& rootDir) {
    Catalogue catalogue;
    catalogue._rootDir = rootDir;
    catalogue._documents = std::make_shared<Documents>();
    detail::Manifest manifest = detail::ReadManifest(catalogue.PathOf("manifest.json"), "manifest.json");
    auto add = [&](AssetKind kind, const std::vector<std::pair<std::string, std::string>>& items) {
        for (const auto& [key, value] : items) {
            CatalogueEntry e;
            e.key = key;
            e.kind = kind;
            if (kind == AssetKind::Prefab) {
                e.builder = value;
            } else {
                // Only the first '#' splits: "a.json#x" gives file "a.json" and fragment "x".
                // Without one, find returns npos and substr(0, npos) takes the whole value.
                size_t hash = value.find('#');
                e.file = value.substr(0, hash);
                e.fragment = hash == std::string::npos ? std::string() : value.substr(hash + 1);
                if (!StaysInside(e.file)) {
                    throw ContentError("manifest.json: '" + key + "': the file '" + e.file +
                                       "' is outside the content folder (name it relative to the folder, "
                                       "without '..')");
                }
            }
            catalogue._entries.push_back(std::move(e));
        }
    };
    add(AssetKind::Settings, manifest.settings);
    add(AssetKind::Level, manifest.levels);
    add(AssetKind::Prefab, manifest.prefabs);
    // Must come before the duplicate check, which compares neighbours only, and Find, whose binary
    // search needs this order.
    std::sort(catalogue._entries.begin(), catalogue._entries.end(),
              [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.key < b.key; });
    for (size_t i = 1; i < catalogue._entries.size(); ++i) {
        if (catalogue._entries[i].key == catalogue._entries[i - 1].key) {
            throw ContentError("manifest.json: the key '" + catalogue._entries[i].key + "' is listed twice");
        }
    }
    for (const auto& [name, builder] : manifest.scenes) {
        catalogue._scenes.push_back({name, builder});
    }
    catalogue._projectBuilder = manifest.project;
    return catalogue;
}

const CatalogueEntry* Catalogue::Find(std::string_view key) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                               [](const CatalogueEntry& e, std::string_view k) { return e.key < k; });
    // lower_bound stops at the first key not below the wanted one, which may be a larger key or
    // the end.
    return it != _entries.end() && it->key == key ? &*it : nullptr;
}

const SceneEntry* Catalogue::FindScene(std::string_view name) const {
    for (const SceneEntry& s : _scenes) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

std::string Catalogue::PathOf(const std::string& file) const {
    // With an empty root, adding "/" would turn a relative name into one that starts at the
    // filesystem root.
    if (_rootDir.empty()) {
        return file;
    }
    return _rootDir.back() == '/' ? _rootDir + file : _rootDir + "/" + file;
}

std::shared_ptr<const detail::JsonDocument> Catalogue::Document(const std::string& file) const {
    // A default-constructed catalogue has no store, so each call parses the file anew.
    if (!_documents) {
        return detail::ParseJsonFile(PathOf(file), file);
    }
    if (auto it = _documents->parsed.find(file); it != _documents->parsed.end()) {
        return it->second;
    }
    if (auto it = _documents->failed.find(file); it != _documents->failed.end()) {
        throw ContentError(it->second);
    }
    try {
        auto document = detail::ParseJsonFile(PathOf(file), file);
        _documents->parsed.emplace(file, document);
        return document;
    } catch (const ContentError& e) {
        // Only content errors are remembered; after another exception the next call tries the file
        // again.
        _documents->failed.emplace(file, e.what());
        throw;
    }
}

}  // namespace engine
