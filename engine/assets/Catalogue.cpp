#include "engine/assets/Catalogue.h"

#include "engine/assets/JsonIo.h"

#include <algorithm>

namespace engine {

Catalogue Catalogue::Open(const std::string& rootDir) {
    Catalogue catalogue;
    catalogue._rootDir = rootDir;
    detail::Manifest manifest = detail::ReadManifest(catalogue.PathOf("manifest.json"), "manifest.json");
    auto add = [&](AssetKind kind, const std::vector<std::pair<std::string, std::string>>& items) {
        for (const auto& [key, value] : items) {
            CatalogueEntry e;
            e.key = key;
            e.kind = kind;
            if (kind == AssetKind::Prefab) {
                e.builder = value;
            } else {
                size_t hash = value.find('#');
                e.file = value.substr(0, hash);
                e.fragment = hash == std::string::npos ? std::string() : value.substr(hash + 1);
            }
            catalogue._entries.push_back(std::move(e));
        }
    };
    add(AssetKind::Settings, manifest.settings);
    add(AssetKind::Level, manifest.levels);
    add(AssetKind::Prefab, manifest.prefabs);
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
    if (_rootDir.empty()) {
        return file;
    }
    return _rootDir.back() == '/' ? _rootDir + file : _rootDir + "/" + file;
}

}  // namespace engine
