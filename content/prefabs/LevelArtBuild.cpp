/*
 * Small building blocks for level object templates, each adding children or components through the
 * build context it is given. AddMesh does the drawing setup, and Shape and AddBar build on it;
 * Part makes the placed child that they start from. The functions return references to what they
 * added, so a caller can go on to set text, colliders or progress displays. The one state kept
 * between calls is the bar material in AddBar.
 */
#include "content/prefabs/LevelArtBuild.h"

#include "content/prefabs/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"

#include <string>

namespace content::art {

std::shared_ptr<engine::Material> Lit(const char* hex) {
    return engine::Material::Create(engine::ShaderKind::Lit, std::string("level ") + hex, ui::Hex(hex));
}

engine::MeshRenderer& AddMesh(engine::BuildContext& ctx, engine::GameObject& go,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
    auto& renderer = ctx.Add<engine::MeshRenderer>(go);
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::GameObject& Part(engine::BuildContext& ctx, const char* name, engine::Transform& parent,
                         engine::Vector3 at) {
    engine::GameObject& go = ctx.Create(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    return go;
}

engine::GameObject& Shape(engine::BuildContext& ctx, const char* name, engine::Transform& parent,
                          engine::Vector3 at, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = Part(ctx, name, parent, at);
    AddMesh(ctx, go, std::move(mesh), std::move(material));
    return go;
}

engine::TextMesh& AddWorldText(engine::BuildContext& ctx, engine::GameObject& go, float size,
                               const char* hex) {
    auto& text = ctx.Add<engine::TextMesh>(go);
    // No string is set here; the caller does that through the returned reference and may also
    // replace the centred anchor.
    text.SetFont(ui::UiFont());
    text.SetCharacterSize(size);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetColor(ui::Hex(hex));
    text.SetOutline(ui::Hex("#1B1B1B"), 0.25f);
    return text;
}

engine::BoxCollider& AddLevelTrigger(engine::BuildContext& ctx, engine::GameObject& root,
                                     engine::Vector3 size, engine::Vector3 center) {
    // The layer goes on the root itself because the collider sits on that same object, not on a
    // child.
    root.SetLayer(fendrel::LayerNames::InteractableLayer);
    auto& collider = ctx.Add<engine::BoxCollider>(root);
    collider.SetIsTrigger(true);
    collider.SetSize(size);
    collider.SetCenter(center);
    collider.SetEnabled(false);
    return collider;
}

fendrel::ProgressBarDisplay& AddBar(engine::BuildContext& ctx, engine::Transform& parent, engine::Vector3 at,
                                    float width) {
    engine::GameObject& bar = Part(ctx, "Bar", parent, at);
    // Built on the first call and then shared by the bars made here, so a colour changed on it
    // shows on all of them.
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create(engine::ShaderKind::Unlit, "level bar", ui::Hex("#4ADE80"));
        m->SetColor("_EmptyColor", ui::Hex("#7F1D1D"));
        return m;
    }();
    // The height follows from the width: a bar 5 long is 0.6 high. The renderer has to exist
    // before the display can be pointed at it.
    auto& renderer = AddMesh(ctx, bar, engine::Primitives::Quad(width, width * 0.12f), material);
    auto& display = ctx.Add<fendrel::ProgressBarDisplay>(bar);
    display.SetRenderer(&renderer);
    return display;
}

}  // namespace content::art
