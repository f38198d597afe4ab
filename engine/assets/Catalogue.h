#pragma once
// Catalogue: what the content folder holds, read from its manifest.json:
//
//   {
//     "settings": { "daily_main": "settings/daily_main.json",       // one asset per file, or
//                   "op_add": "settings/operations.json#op_add" },  // one member of a file
//     "levels":   { "lvl_l01": "levels/L01.json" },                 // JSON prefabs (layouts)
//     "prefabs":  { "tmpl_coin": "coin" },                          // key -> registered builder
//     "scenes":   { "Boot": "boot", "Game": "game" },               // scene name -> registered builder
//     "project":  "project"                                         // builder of the project context
//   }
//
// Settings, level and prefab keys share one namespace; scenes have their own. Keys may contain
// '/' to group assets into folders (see Assets::LoadAll). Files are relative to the folder.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct JsonDocument;
}

// Bad content: a file that cannot be read or parsed, or data that breaks a rule. The message names
// the file (and where it can, the line and column or the field).
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AssetKind { Settings, Level, Prefab };

struct CatalogueEntry {
    std::string key;
    AssetKind kind = AssetKind::Settings;
    std::string file;      // settings, levels: the path relative to the content folder
    std::string fragment;  // settings: the member of the file that holds the asset ("" = the file)
    std::string builder;   // prefabs: the registered builder's name
};

struct SceneEntry {
    std::string name;
    std::string builder;
};

class Catalogue {
public:
    Catalogue() = default;
    // Reads <rootDir>/manifest.json; throws ContentError.
    static Catalogue Open(const std::string& rootDir);

    const std::string& RootDir() const { return _rootDir; }
    // Entries sorted by key.
    const std::vector<CatalogueEntry>& Entries() const { return _entries; }
    const std::vector<SceneEntry>& Scenes() const { return _scenes; }
    const CatalogueEntry* Find(std::string_view key) const;
    const SceneEntry* FindScene(std::string_view name) const;
    // Empty when the content has no project context.
    const std::string& ProjectBuilder() const { return _projectBuilder; }
    // The file's full path.
    std::string PathOf(const std::string& file) const;

    // Internal to engine/assets: the parsed file, read and parsed once for the catalogue and its
    // copies however many assets it holds; a file that failed throws the same ContentError each
    // time. The trees stay as long as the catalogue.
    std::shared_ptr<const detail::JsonDocument> Document(const std::string& file) const;

private:
    struct Documents;

    friend struct CatalogueReader;
    std::string _rootDir;
    std::shared_ptr<Documents> _documents;
    std::vector<CatalogueEntry> _entries;
    std::vector<SceneEntry> _scenes;
    std::string _projectBuilder;
};

}  // namespace engine
