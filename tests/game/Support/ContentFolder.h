#pragma once
// A content folder of its own for a test: settings files and prefab keys written into a temporary
// folder with their manifest, opened through the engine's asset service. Needs a current Engine.
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace content_test {

class ContentFolder {
public:
    ContentFolder() {
        fendrel::RegisterContentTypes();
        std::filesystem::create_directories(_root / "settings");
    }

    const std::filesystem::path& Root() const { return _root; }

    // One settings asset per file, under settings/<key>.json.
    void AddSettings(const std::string& key, const std::string& json) {
        const std::string file = "settings/" + key + ".json";
        std::ofstream(_root / file, std::ios::binary) << json;
        _settings[key] = file;
    }
    // A prefab key served by a registered builder.
    void AddPrefab(const std::string& key, const std::string& builder) { _prefabs[key] = builder; }

    void WriteManifest() const {
        std::ofstream out(_root / "manifest.json", std::ios::binary);
        out << "{\n  \"settings\": {";
        WriteMap(out, _settings);
        out << "},\n  \"prefabs\": {";
        WriteMap(out, _prefabs);
        out << "}\n}\n";
    }

    engine::Assets& Open() {
        WriteManifest();
        engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
        assets.Open(_root.string());
        return assets;
    }

    template <class T>
    T* Load(const std::string& key) {
        return engine::Engine::Current().Service<engine::Assets>().Load<T>(key);
    }

    engine::ValidationReport Validate() const {
        WriteManifest();
        const engine::Catalogue catalogue = engine::Catalogue::Open(_root.string());
        return engine::ContentValidator(catalogue).ValidateAll();
    }

private:
    static void WriteMap(std::ofstream& out, const std::map<std::string, std::string>& entries) {
        bool first = true;
        for (const auto& [key, value] : entries) {
            out << (first ? "" : ",") << "\n    \"" << key << "\": \"" << value << "\"";
            first = false;
        }
    }

    fendreltest::TempFolder _folder;
    const std::filesystem::path& _root = _folder.Path();
    std::map<std::string, std::string> _settings;
    std::map<std::string, std::string> _prefabs;
};

}  // namespace content_test
