#pragma once
// The thin layer under the asset manager: the built-in resources of the application and the loads
// and releases of the asset catalogue.
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/async/Task.h"
#include "game/Scripts/Services/AssetManagement/AssetLoadHandle.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace fendrel {

class IAssetsProvider {
public:
    virtual ~IAssetsProvider() = default;

    // The catalogue's initialisation: Succeeded once it can serve loads.
    virtual engine::Task<AsyncOperationStatus> InitializeAsync() = 0;

    // The built-in resource of type T at the path; null when there is none of that type.
    template <class T>
    T* Load(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::Prefab>) {
            return Load(path);
        } else {
            return dynamic_cast<T*>(LoadResource(path));
        }
    }
    // Every built-in resource of type T under the path, in key order.
    template <class T>
    std::vector<T*> LoadAll(const std::string& path) {
        std::vector<T*> found;
        for (engine::SettingsAsset* resource : LoadAllResources(path)) {
            if (T* typed = dynamic_cast<T*>(resource)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The built-in template at the path; null when there is none.
    virtual engine::Prefab* Load(const std::string& path) = 0;

    // Start a catalogue load of a template, by key or by reference.
    virtual std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(const std::string& assetId) = 0;
    virtual std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(
        const engine::AssetReference& assetReference) = 0;

    // Not offered by this provider: the task always fails.
    template <class T>
    engine::Task<T*> LoadAsset(std::string /*assetID*/) {
        throw std::logic_error("The method or operation is not implemented.");
        co_return nullptr;
    }

    // Releases the handle's load through the catalogue; the handle reads invalid afterwards.
    virtual void UnloadAsset(const std::shared_ptr<AssetLoadHandle>& asyncOperationHandle) = 0;
    // Asks the catalogue to release an instance that it made; true when it did.
    virtual bool UnloadAssetInstance(engine::GameObject& instance) = 0;

protected:
    virtual engine::SettingsAsset* LoadResource(const std::string& path) = 0;
    virtual std::vector<engine::SettingsAsset*> LoadAllResources(const std::string& path) = 0;
};

}  // namespace fendrel
