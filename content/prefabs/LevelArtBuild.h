#pragma once
// Small pieces the level objects' templates share: coloured shapes, child objects at a place,
// world text with a dark outline and world-space bars.
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/di/Prefab.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class BoxCollider;
class Material;
class Mesh;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace fendrel {
class ProgressBarDisplay;
}  // namespace fendrel

namespace content::art {

// A lit material of one colour ("#RRGGBB").
std::shared_ptr<engine::Material> Lit(const char* hex);
engine::MeshRenderer& AddMesh(engine::BuildContext& ctx, engine::GameObject& go,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// A child of `parent` at local position `at`.
engine::GameObject& Part(engine::BuildContext& ctx, const char* name, engine::Transform& parent,
                         engine::Vector3 at);
// A child drawn as `mesh` in `material`.
engine::GameObject& Shape(engine::BuildContext& ctx, const char* name, engine::Transform& parent,
                          engine::Vector3 at, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material);
// World text, centred, in `hex` with a dark outline, `size` units high.
engine::TextMesh& AddWorldText(engine::BuildContext& ctx, engine::GameObject& go, float size,
                               const char* hex);
// The root's trigger box on the interactable layer, off until the level has set the object up.
engine::BoxCollider& AddLevelTrigger(engine::BuildContext& ctx, engine::GameObject& root,
                                     engine::Vector3 size, engine::Vector3 center);
// A bar `width` long facing the camera: green fill over a dark red empty part.
fendrel::ProgressBarDisplay& AddBar(engine::BuildContext& ctx, engine::Transform& parent, engine::Vector3 at,
                                    float width);

// The settings asset `key` of the open content; null in an engine without it (a bare test engine).
template <class T>
const T* TryLoad(const char* key) {
    engine::Engine* current = engine::Engine::TryCurrent();
    engine::Assets* assets = current != nullptr ? current->TryService<engine::Assets>() : nullptr;
    if (assets == nullptr || !assets->IsOpen() || assets->GetCatalogue().Find(key) == nullptr) {
        return nullptr;
    }
    return assets->Load<T>(key);
}

}  // namespace content::art
