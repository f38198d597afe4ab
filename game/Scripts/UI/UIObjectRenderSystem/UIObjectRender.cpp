/*
 * Builds, swaps and tears down the small 3D stages whose cameras draw into pooled textures. A
 * request goes from RequestRenderer to Place, which calls Swap for an id that has a stage and
 * Build for one that has none; both load the model first and touch the scene only after the await.
 * The stage map, the requests in flight and the two serial maps are shared by these coroutines, so
 * each checks its Ref to the component after an await before using them. Construct must run before
 * the first request, since loading goes through the asset manager it stores.
 */
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/device/Screen.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"

#include <algorithm>

namespace fendrel {

namespace {

// Stages stand along the negative x axis, one step apart: slot 0 is at x = -1000, slot 1 at -2000.
constexpr float kStageSpacing = -1000.0f;
constexpr int kInitialTextures = 3;

// Sets the layer on the object itself and then, by recursion, on its descendants, so no part of a
// model stays on a layer the stage camera skips.
void SetLayerInChildren(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    engine::Transform& t = go.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SetLayerInChildren(t.GetChild(i).GetGameObject(), layer);
    }
}

}  // namespace

void ObjectRenderer::Log() const {
    engine::Log::Info("Id={}, Camera={}, Object={},Texture={}", Id,
                      RenderCamera ? RenderCamera->GetGameObject().Name() : std::string("null"),
                      Object ? Object->Name() : std::string("null"), RenderTexture ? "set" : "null");
}

std::vector<UIObjectRender::ComponentTest> UIObjectRender::StrippedComponents() {
    // One entry per behaviour a model must not run in a stage: an aircraft on show neither flies
    // nor leans, and would wake uninjected.
    return {&Is<Aircraft>, &Is<AircraftRunnerController>};
}

void UIObjectRender::Construct(IAssetManager& assetManager, engine::Container& diContainer) {
    _assetManager = &assetManager;
    _diContainer = &diContainer;
}

// Does nothing if a pool exists: Build makes one itself when a request comes first, and replacing
// it would drop textures that stages already draw into.
void UIObjectRender::Awake() {
    if (_renderTexturePool) {
        return;
    }
    // Half the screen's resolution on screens wider than 800 pixels.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Only the width decides, and the height follows the same factor. A screen of 1125 by 2436
    // gives 562 by 1218, as the cast cuts the half pixel; one exactly 800 wide keeps its full
    // size.
    const float factor = width <= 800 ? 1.0f : 0.5f;
    MakePool(static_cast<int>(static_cast<float>(width) * factor),
             static_cast<int>(static_cast<float>(height) * factor));
}

// The depth falls back to 16 when no settings were given. The emplace would destroy a pool already
// there, so both callers test for one first.
void UIObjectRender::MakePool(int width, int height) {
    const int depth = _objectRendererSettings != nullptr ? _objectRendererSettings->DepthBuffer() : 16;
    _renderTexturePool.emplace(kInitialTextures, width, height, depth, engine::TextureFormat::RGBA8);
}

// Yields null for an id without a finished stage, also while its first build is still loading.
std::shared_ptr<ObjectRenderer> UIObjectRender::Stage(const std::string& id) const {
    auto it = _objectRenderers.find(id);
    return it != _objectRenderers.end() ? it->second.stage : nullptr;
}

// Example: A gets serial 1 and builds; B, asked for meanwhile, gets 2 and waits; C gets 3 and
// waits. Once A stands, B's swap finds that 3 is the latest serial and leaves the stage alone, and
// C's swap puts C there. The parameters are taken by value because the coroutine has to own them
// across its awaits.
engine::Task<std::shared_ptr<ObjectRenderer>> UIObjectRender::RequestRenderer(
    std::string id, engine::AssetReference assetReference, float cameraFov, engine::Vector3 localPosition,
    engine::Vector3 localEulerAngles) {
    engine::Ref<UIObjectRender> self(this);
    // Drawn before any await, so serials follow the order in which requests start, not the order
    // in which loads finish.
    const uint64_t serial = ++_serials[id];
    if (auto it = _requestTasks.find(id); it != _requestTasks.end()) {
        // One build per id at a time: this request shares it ...
        const engine::AssetReference building = it->second.reference;
        // The reference and the task are copied out now: Place erases the entry before it
        // completes the source, so the iterator is dead after the await.
        engine::Task<std::shared_ptr<ObjectRenderer>> shared = it->second.source.GetTask();
        std::shared_ptr<ObjectRenderer> built = co_await shared;
        if (!self) {
            co_return nullptr;
        }
        // The same model needs no swap; the caller gets the stage in the pose and field of view
        // that the building request gave.
        if (building == assetReference) {
            co_return built;
        }
        // ... and then swaps in the model it asked for.
    }
    engine::Task<std::shared_ptr<ObjectRenderer>> placed =
        Place(id, assetReference, cameraFov, localPosition, localEulerAngles, serial);
    co_return co_await placed;
}

engine::Task<std::shared_ptr<ObjectRenderer>> UIObjectRender::Place(std::string id,
                                                                    engine::AssetReference reference,
                                                                    float fov, engine::Vector3 position,
                                                                    engine::Vector3 angles, uint64_t serial) {
    // Looked up here and not at the start of the request, because the wait on a shared build may
    // have put a stage under the id.
    if (_objectRenderers.contains(id)) {
        engine::Task<std::shared_ptr<ObjectRenderer>> swapped = Swap(id, reference, position, angles, serial);
        co_return co_await swapped;
    }
    engine::Ref<UIObjectRender> self(this);
    InFlight& entry = _requestTasks[id];
    entry.reference = reference;
    // This copy of the source still reaches the waiters after the entry is erased. The reference
    // into the map is not used past the await.
    engine::TaskCompletionSource<std::shared_ptr<ObjectRenderer>> source = entry.source;
    std::shared_ptr<ObjectRenderer> built;
    try {
        engine::Task<std::shared_ptr<ObjectRenderer>> build =
            Build(id, reference, fov, position, angles, serial);
        built = co_await build;
    } catch (...) {
        // Everyone sharing the build hears of the failure; the id is free to build again.
        if (self) {
            _requestTasks.erase(id);
        }
        source.TrySetException(std::current_exception());
        throw;
    }
    // Erased before the result goes out: a waiter that resumes inside TrySetResult may enter a new
    // request for the id, and a later erase would remove that one.
    if (self) {
        _requestTasks.erase(id);
    }
    source.TrySetResult(built);
    co_return built;
}

// The reference is noted before the load starts, so UnloadAssets covers it even when the load
// fails.
engine::Task<engine::Prefab*> UIObjectRender::LoadModel(const engine::AssetReference& reference) {
    RememberLoaded(_loadedAssetReferences, reference);
    return _assetManager->LoadGameObjectAsset(reference, DestroyCancellationToken());
}

// The model becomes a child of the stage camera, so position and angles are in the camera's space:
// {0, 0, 80} lies 80 units along its z axis. Links, stripping, pose and layer all come before
// ActivateAll, so the copy wakes complete.
engine::GameObject& UIObjectRender::InstantiateModel(const engine::Prefab& prefab, engine::Transform& camera,
                                                     engine::Vector3 position, engine::Vector3 angles) {
    // Built inactive; the flight behaviour is taken off before anything on the copy wakes.
    engine::BuildContext ctx;
    engine::GameObject& model = prefab.BuildInto(ctx, &camera);
    ctx.ResolveLinks();
    std::vector<engine::Component*> components;
    model.GetComponentsInChildren(components, true);
    for (engine::Component* component : components) {
        for (ComponentTest stripped : _strippedComponents) {
            if (stripped(*component)) {
                engine::Destroy(component);
                // One match is enough; going on would run further tests on a component already
                // given up for destruction.
                break;
            }
        }
    }
    model.GetTransform().SetLocalPosition(position);
    model.GetTransform().SetLocalEulerAngles(angles);
    SetLayerInChildren(model, camera.GetGameObject().Layer());  // the stage camera sees its layer only
    ctx.ActivateAll();
    return model;
}

// Counts up from 0 until no stage holds the number: with 0 and 2 taken it gives 1. The slot of a
// released stage is thus used again.
int UIObjectRender::LowestFreeSlot() const {
    int slot = 0;
    while (std::any_of(_objectRenderers.begin(), _objectRenderers.end(),
                       [slot](const auto& entry) { return entry.second.slot == slot; })) {
        ++slot;
    }
    return slot;
}

engine::Task<std::shared_ptr<ObjectRenderer>> UIObjectRender::Build(std::string id,
                                                                    engine::AssetReference reference,
                                                                    float fov, engine::Vector3 position,
                                                                    engine::Vector3 angles, uint64_t serial) {
    engine::Ref<UIObjectRender> self(this);
    engine::Task<engine::Prefab*> load = LoadModel(reference);
    engine::Prefab* prefab = co_await load;
    if (!self) {
        co_return nullptr;
    }
    // Releases draw from the same counter as requests: request 1 and release 2 give 2 > 1 and the
    // build stops, while a request made afterwards has 3 and passes. Testing against the latest
    // serial instead would let a newer request stop the very build it waits on.
    if (_lastRelease[id] > serial) {
        co_return nullptr;  // released while it loaded: nothing is built
    }
    if (_cameraPrefab == nullptr || prefab == nullptr) {
        engine::Log::Error("Error. UIObjectRender cannot build '{}': no stage camera or no model", id);
        co_return nullptr;
    }
    engine::GameObject& cameraObject = _cameraPrefab->InstantiateWithoutInjection(nullptr);
    auto* camera = cameraObject.GetComponent<CameraObjectRenderer>();
    // There is no pool yet if Awake has not run; the size then comes from the settings, or is 1024
    // by 1024 without them.
    if (!_renderTexturePool) {
        const int width = _objectRendererSettings != nullptr ? _objectRendererSettings->TextureWidth() : 1024;
        const int height =
            _objectRendererSettings != nullptr ? _objectRendererSettings->TextureHeight() : 1024;
        MakePool(width, height);
    }
    auto stage = std::make_shared<ObjectRenderer>();
    stage->Id = id;
    stage->RenderTexture = _renderTexturePool->Request();
    if (camera != nullptr) {
        camera->SetTargetTexture(stage->RenderTexture);
        if (engine::Camera* lens = camera->Camera()) {
            lens->SetFieldOfView(fov);
        }
    }
    // No await lies between picking the slot and entering the stage in the map, so two builds
    // cannot pick the same one.
    const int slot = LowestFreeSlot();
    cameraObject.GetTransform().SetPosition({kStageSpacing * static_cast<float>(slot + 1), 0.0f, 0.0f});
    stage->RenderCamera = camera;
    stage->Object = &InstantiateModel(*prefab, cameraObject.GetTransform(), position, angles);
    _objectRenderers[id] = StageSlot{stage, slot};
    co_return stage;
}

// Replaces the model only: camera, field of view, texture and slot stay. The shared ObjectRenderer
// is changed in place, so whoever holds it sees the new model.
engine::Task<std::shared_ptr<ObjectRenderer>> UIObjectRender::Swap(std::string id,
                                                                   engine::AssetReference reference,
                                                                   engine::Vector3 position,
                                                                   engine::Vector3 angles, uint64_t serial) {
    engine::Ref<UIObjectRender> self(this);
    engine::Task<engine::Prefab*> load = LoadModel(reference);
    engine::Prefab* prefab = co_await load;
    if (!self) {
        co_return nullptr;
    }
    // Fetched after the await, since a release during the load may have removed it. If no prefab
    // came, the model on show stays.
    std::shared_ptr<ObjectRenderer> stage = Stage(id);
    if (stage == nullptr || _serials[id] != serial || prefab == nullptr) {
        // Released, or a later request places its own model.
        co_return stage;
    }
    if (stage->Object) {
        engine::Destroy(stage->Object.Get());
    }
    if (CameraObjectRenderer* camera = stage->RenderCamera.Get()) {
        stage->Object = &InstantiateModel(*prefab, camera->GetTransform(), position, angles);
    }
    co_return stage;
}

// The camera is switched off and taken off its texture first, because the texture goes back to the
// pool and may be handed to another stage. A camera or model that is already gone is skipped.
void UIObjectRender::TearDown(ObjectRenderer& stage) {
    if (CameraObjectRenderer* camera = stage.RenderCamera.Get()) {
        camera->SetEnabled(false);
        camera->SetTargetTexture(nullptr);
    }
    if (stage.Object) {
        engine::Destroy(stage.Object.Get());
    }
    if (CameraObjectRenderer* camera = stage.RenderCamera.Get()) {
        engine::Destroy(camera->GetGameObject());
    }
}

// The serial goes up even when no stage stands, which is what stops a build still loading. For an
// id without a stage nothing else happens.
void UIObjectRender::ReleaseRenderer(const std::string& id) {
    _lastRelease[id] = ++_serials[id];
    auto it = _objectRenderers.find(id);
    if (it == _objectRenderers.end()) {
        return;
    }
    std::shared_ptr<ObjectRenderer> stage = it->second.stage;
    TearDown(*stage);
    if (_renderTexturePool) {
        _renderTexturePool->Return(stage->RenderTexture);
    }
    _objectRenderers.erase(it);
}

// Textures are not returned one by one, as Dispose ends the whole pool; the cameras are taken off
// them before that.
void UIObjectRender::OnDestroy() {
    for (auto& [id, entry] : _objectRenderers) {
        TearDown(*entry.stage);
    }
    _objectRenderers.clear();
    if (_renderTexturePool) {
        _renderTexturePool->Dispose();
    }
}

// Only assets are unloaded here; stages and their map entries are left as they are.
void UIObjectRender::UnloadAssets() {
    for (const engine::AssetReference& reference : _loadedAssetReferences) {
        _assetManager->UnloadAssetByReference(reference);
    }
}

}  // namespace fendrel
