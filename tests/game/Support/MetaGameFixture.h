#pragma once
// A small content folder written by the test (the six inventory items, the stat operations and
// whatever settings the test adds), an engine with its asset service, a saved record and the main
// inventory bound to it. Services under test are made inactive, injected, then activated, as the
// project context does.
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/Support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fendreltest {

// JSON for an inline linear progression a * L + b.
inline std::string Linear(float a, float b) {
    return R"({"$type": "LinearProgression", "_a": )" + std::to_string(a) + R"(, "_b": )" +
           std::to_string(b) + "}";
}

class MetaGameFixture : public ::testing::Test {
protected:
    MetaGameFixture() {
        fendrel::RegisterContentTypes();
        AddSettings("item_coin", R"({"$type": "InventoryItem", "_id": "item_coin"})");
        AddSettings("item_gem", R"({"$type": "InventoryItem", "_id": "item_gem"})");
        AddSettings("item_card_plane_unlock",
                    R"({"$type": "InventoryItem", "_id": "item_card_plane_unlock"})");
        AddSettings("item_card_plane", R"({"$type": "InventoryItem", "_id": "item_card_plane"})");
        AddSettings("item_card_skill_unlock",
                    R"({"$type": "InventoryItem", "_id": "item_card_skill_unlock"})");
        AddSettings("item_card_skill", R"({"$type": "InventoryItem", "_id": "item_card_skill"})");
        AddSettings("op_add", R"({"$type": "AdditionStatOperation", "_modifier": "Add"})");
        AddSettings("op_set", R"({"$type": "EqualStatOperation", "_modifier": "Equal"})");
        AddSettings("op_mul", R"({"$type": "MultiplyStatOperation", "_modifier": "Multiply"})");
    }

    // One settings asset in a file of its own; call before Open.
    void AddSettings(const std::string& key, const std::string& json) {
        _settings[key] = "settings/" + key + ".json";
        Write(_settings[key], json);
    }

    // A prefab entry naming a registered builder; call before Open.
    void AddPrefab(const std::string& key, const std::string& builder) { _prefabs[key] = builder; }

    // Writes the manifest, opens the catalogue and binds the main inventory (one slot per item).
    void Open() {
        WriteManifest();
        assets.Open(_folder.Path().string());
        std::vector<fendrel::InventorySlot> slots;
        for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                               "item_card_skill_unlock", "item_card_skill"}) {
            slots.emplace_back(Item(id));
        }
        engine::GameObject& go = engine::GameObject::Create("Inventory");
        inventory = &go.AddComponent<fendrel::Inventory>();
        inventory->SetInventoryId("main");
        inventory->SetSlots(std::move(slots));
        inventory->Construct(save);
        inventory->Initialize();
    }

    template <class T>
    const T* Load(const std::string& key) {
        return assets.Load<T>(key);
    }
    const fendrel::InventoryItem* Item(const std::string& id) { return Load<fendrel::InventoryItem>(id); }
    fendrel::InventorySlot& Slot(const std::string& id) { return *inventory->GetInventorySlot(*Item(id)); }

    // A component made inactive, configured and injected by `setup`, then activated.
    template <class T, class Setup>
    T& Make(Setup&& setup) {
        engine::GameObject& go = engine::GameObject::Create(typeid(T).name(), nullptr, false);
        T& component = go.AddComponent<T>();
        setup(component);
        go.SetActive(true);
        return component;
    }

    fendrel::PersistentData& Data() { return save.PersistentData(); }

    // The content validator's report on the settings added so far.
    engine::ValidationReport Validate() {
        WriteManifest();
        const engine::Catalogue catalogue = engine::Catalogue::Open(_folder.Path().string());
        return engine::ContentValidator(catalogue).ValidateAll();
    }

    engine::Engine engine;
    engine::Assets& assets = engine.Service<engine::Assets>();
    MemorySaveLoadService save;
    fendrel::Inventory* inventory = nullptr;

private:
    void WriteManifest() {
        std::string manifest = R"({"settings": {)";
        bool first = true;
        for (const auto& [key, file] : _settings) {
            manifest += (first ? "" : ",") + std::string("\"") + key + "\": \"" + file + "\"";
            first = false;
        }
        manifest += "}";
        if (!_prefabs.empty()) {
            manifest += R"(, "prefabs": {)";
            first = true;
            for (const auto& [key, builder] : _prefabs) {
                manifest += (first ? "" : ",") + std::string("\"") + key + "\": \"" + builder + "\"";
                first = false;
            }
            manifest += "}";
        }
        manifest += "}";
        Write("manifest.json", manifest);
    }
    void Write(const std::string& file, const std::string& text) { _folder.Write(file, text); }

    TempFolder _folder;
    std::map<std::string, std::string> _settings;
    std::map<std::string, std::string> _prefabs;
};

}  // namespace fendreltest
