#pragma once
// UIObjectRender: shows 3D models inside the 2D UI. Each id gets a stage far off to the side of the
// level: a camera made from the stage camera template, the model in front of it, and a pooled
// texture it draws into, which a view shows in an image. A new request under the same id swaps the
// model and keeps the stage; releasing the id tears the stage down and returns the texture.
//
// Requests for one id are ordered by a serial: the model asked for last is the one that ends up
// shown, and a release wins over a build still loading (the build then leaves nothing behind). A
// new stage takes the lowest free slot, so two stages never stand in one place.
//
// Models are plain copies: the components that would make them fly (StrippedComponents) are taken
// off before the copy first wakes.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/UIObjectRenderSystem/ObjectRendererSettings.h"
#include "game/Scripts/UI/UIObjectRenderSystem/RenderTexturePool.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fendrel {

class UIObjectRender final : public engine::Component, public IUIObjectRender, public IAssetMemoryManager {
public:
    // The poses the callers pass: an aircraft, and a loot box.
    static inline float plane_camera_fov = 20.0f;
    static inline float box_camera_fov = 60.0f;
    static inline engine::Vector3 plane_local_position{0.0f, 0.0f, 80.0f};
    static inline engine::Vector3 plane_local_eulerAngles{10.0f, 210.0f, 0.0f};
    static inline engine::Vector3 box_local_position{0.0f, 1.0f, 80.0f};
    static inline engine::Vector3 box_local_eulerAngles{0.0f, 0.0f, 0.0f};

    // A test of a model's component: true for the ones taken off the copy.
    using ComponentTest = bool (*)(const engine::Component&);
    template <class T>
    static bool Is(const engine::Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    // The flight behaviour of a model: what it would run if it woke in a stage.
    static std::vector<ComponentTest> StrippedComponents();

    void Construct(IAssetManager& assetManager, engine::Container& diContainer);

    engine::Task<std::shared_ptr<ObjectRenderer>> RequestRenderer(std::string id,
                                                                  engine::AssetReference assetReference,
                                                                  float cameraFov,
                                                                  engine::Vector3 localPosition,
                                                                  engine::Vector3 localEulerAngles) override;
    void ReleaseRenderer(const std::string& id) override;
    void UnloadAssets() override;

    // What stands now, for owners' checks.
    const RenderTexturePool* Pool() const { return _renderTexturePool ? &*_renderTexturePool : nullptr; }
    std::shared_ptr<ObjectRenderer> Stage(const std::string& id) const;
    size_t StageCount() const { return _objectRenderers.size(); }

    // Scene data.
    void SetCameraPrefab(const engine::Prefab* cameraPrefab) { _cameraPrefab = cameraPrefab; }
    void SetObjectRendererSettings(const ObjectRendererSettings* settings) {
        _objectRendererSettings = settings;
    }
    void SetStrippedComponents(std::vector<ComponentTest> tests) { _strippedComponents = std::move(tests); }

private:
    struct InFlight {
        engine::TaskCompletionSource<std::shared_ptr<ObjectRenderer>> source;
        engine::AssetReference reference;
    };
    struct StageSlot {
        std::shared_ptr<ObjectRenderer> stage;
        int slot = 0;
    };

    void Awake() override;
    void OnDestroy() override;
    void MakePool(int width, int height);
    engine::Task<std::shared_ptr<ObjectRenderer>> Place(std::string id, engine::AssetReference reference,
                                                        float fov, engine::Vector3 position,
                                                        engine::Vector3 angles, uint64_t serial);
    engine::Task<std::shared_ptr<ObjectRenderer>> Build(std::string id, engine::AssetReference reference,
                                                        float fov, engine::Vector3 position,
                                                        engine::Vector3 angles, uint64_t serial);
    engine::Task<std::shared_ptr<ObjectRenderer>> Swap(std::string id, engine::AssetReference reference,
                                                       engine::Vector3 position, engine::Vector3 angles,
                                                       uint64_t serial);
    engine::Task<engine::Prefab*> LoadModel(const engine::AssetReference& reference);
    engine::GameObject& InstantiateModel(const engine::Prefab& prefab, engine::Transform& camera,
                                         engine::Vector3 position, engine::Vector3 angles);
    int LowestFreeSlot() const;
    void TearDown(ObjectRenderer& stage);

    const engine::Prefab* _cameraPrefab = nullptr;
    const ObjectRendererSettings* _objectRendererSettings = nullptr;
    IAssetManager* _assetManager = nullptr;
    engine::Container* _diContainer = nullptr;
    std::unordered_map<std::string, StageSlot> _objectRenderers;
    std::vector<engine::AssetReference> _loadedAssetReferences;
    std::unordered_map<std::string, InFlight> _requestTasks;
    std::optional<RenderTexturePool> _renderTexturePool;
    std::vector<ComponentTest> _strippedComponents = StrippedComponents();
    std::unordered_map<std::string, uint64_t> _serials;
    std::unordered_map<std::string, uint64_t> _lastRelease;
};

}  // namespace fendrel
