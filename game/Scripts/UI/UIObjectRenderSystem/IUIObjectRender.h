#pragma once
// Draws 3D models into textures for the 2D views: one stage (camera, model, texture) per id.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "game/Scripts/UI/UIObjectRenderSystem/CameraObjectRenderer.h"

#include <memory>
#include <string>

namespace fendrel {

// One stage. Its model and camera read absent once the stage is torn down.
struct ObjectRenderer {
    std::string Id;
    engine::Ref<CameraObjectRenderer> RenderCamera;
    engine::Ref<engine::GameObject> Object;
    std::shared_ptr<engine::RenderTexture> RenderTexture;

    void Log() const;
};

class IUIObjectRender {
public:
    virtual ~IUIObjectRender() = default;
    // The stage of `id`, built (or its model swapped) for the model of `assetReference`. Null when
    // the id was released before the build ended.
    virtual engine::Task<std::shared_ptr<ObjectRenderer>> RequestRenderer(
        std::string id, engine::AssetReference assetReference, float cameraFov, engine::Vector3 localPosition,
        engine::Vector3 localEulerAngles) = 0;
    virtual void ReleaseRenderer(const std::string& id) = 0;
};

}  // namespace fendrel
