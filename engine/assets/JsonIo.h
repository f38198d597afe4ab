#pragma once
// Internal to engine/assets: the JSON side of the catalogue, all in Json.cpp so that the JSON
// library is compiled once. Errors name the file; parse errors also the line and column.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class BuildContext;
class GameObject;
class Prefab;
class SettingsAsset;

namespace detail {

struct Manifest {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::pair<std::string, std::string>> levels;
    std::vector<std::pair<std::string, std::string>> prefabs;
    std::vector<std::pair<std::string, std::string>> scenes;
    std::string project;
};

// Throws ContentError.
Manifest ReadManifest(const std::string& path, const std::string& displayName);

// What reading needs from the owner of the result.
class ReadServices {
public:
    virtual ~ReadServices() = default;
    // The loaded asset of the key; null with `error` set when there is none.
    virtual SettingsAsset* ResolveAsset(const std::string& key, std::string& error) = 0;
    virtual const Prefab* ResolvePrefab(const std::string& key, std::string& error) = 0;
    // Takes an inline object read from an asset's field.
    virtual void AdoptInline(std::unique_ptr<SettingsAsset> asset) = 0;
};

// A parsed JSON file.
struct JsonDocument;

// Throws ContentError ("<file>:<line>:<column>: invalid JSON: ...", or the file cannot be read).
std::shared_ptr<const JsonDocument> ParseJsonFile(const std::string& path, const std::string& displayName);

// Makes the settings asset that the document (or its member `fragment`) describes, from its
// "$type", and reads its fields. Problems go to `errors`; null when not even the object could be
// made. `made` runs before the fields are read, so that assets referring back to it resolve.
std::unique_ptr<SettingsAsset> ReadSettings(const JsonDocument& document, const std::string& fragment,
                                            const std::string& key, ReadServices& services,
                                            std::vector<std::string>& errors,
                                            const std::function<void(SettingsAsset&)>& made);

// Builds a JSON layout under `root` (see Assets.h for the format). Throws ContentError naming every
// problem.
void BuildLayout(const JsonDocument& document, BuildContext& context, GameObject& root,
                 ReadServices& services);

}  // namespace detail
}  // namespace engine
