#include "content/prefabs/LevelObjectPrefabs.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/InteractableWall.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"

#include <string>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

constexpr float kPaneWidth = 5.4f;
constexpr float kPaneHeight = 4.4f;
constexpr float kPostHeight = 5.0f;
constexpr float kPaneAlpha = 0.45f;

const char* StatColour(fendrel::StatId stat) {
    switch (stat) {
        case fendrel::StatId::Damage:
            return "#FF6B3D";
        case fendrel::StatId::FireRate:
            return "#FFD23F";
        case fendrel::StatId::Range:
            return "#3DD6FF";
        default:
            return "#4ADE80";
    }
}

engine::MeshRenderer& AddMesh(engine::BuildContext& ctx, engine::GameObject& go,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
    auto& renderer = ctx.Add<engine::MeshRenderer>(go);
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::GameObject& Part(engine::BuildContext& ctx, const char* name, engine::Transform& parent, Vector3 at) {
    engine::GameObject& go = ctx.Create(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    return go;
}

std::shared_ptr<engine::Material> Pane(const char* hex) {
    engine::Color colour = ui::Hex(hex);
    colour.a = kPaneAlpha;
    auto material =
        engine::Material::Create(engine::ShaderKind::Transparent, std::string("pane ") + hex, colour);
    material->SetBlendMode(engine::BlendMode::Alpha);
    return material;
}

engine::TextMesh& AddWorldText(engine::BuildContext& ctx, engine::GameObject& go, float size,
                               const char* hex) {
    auto& text = ctx.Add<engine::TextMesh>(go);
    text.SetFont(ui::UiFont());
    text.SetCharacterSize(size);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetColor(ui::Hex(hex));
    text.SetOutline(ui::Hex("#1B1B1B"), 0.25f);
    return text;
}

// The sign and pane shown while the value is above (or below) zero.
engine::GameObject& AddSide(engine::BuildContext& ctx, engine::Transform& view, const char* name,
                            const char* glyph, const char* glyphHex, const char* paneHex) {
    engine::GameObject& side = ctx.Create(name, &view);
    engine::GameObject& pane = Part(ctx, "Pane", side.GetTransform(), {0, kPaneHeight * 0.5f + 0.3f, 0});
    AddMesh(ctx, pane, engine::Primitives::Quad(kPaneWidth, kPaneHeight), Pane(paneHex));
    engine::GameObject& sign = Part(ctx, "Sign", side.GetTransform(), {0, kPaneHeight * 0.5f + 0.9f, -0.1f});
    AddWorldText(ctx, sign, 1.2f, glyphHex).SetText(glyph);
    return side;
}

fendrel::InteractableWall& AddWall(engine::BuildContext& ctx, engine::Transform& root) {
    engine::GameObject& wallObject = Part(ctx, "Wall", root, {0, 0, -1.5f});
    auto brickMaterial = engine::Material::Create(engine::ShaderKind::Lit, "brick", ui::Hex("#C8553D"));
    auto brickMesh = engine::Primitives::Box({1.0f, 1.35f, 0.5f});
    std::vector<engine::GameObject*> bricks;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            engine::GameObject& brick =
                Part(ctx, "Brick", wallObject.GetTransform(),
                     {(static_cast<float>(column) - 2.0f) * 1.05f, 0.9f + static_cast<float>(row) * 1.4f, 0});
            AddMesh(ctx, brick, brickMesh, brickMaterial);
            bricks.push_back(&brick);
        }
    }
    auto& wall = ctx.Add<fendrel::InteractableWall>(wallObject);
    engine::GameObject& barObject = Part(ctx, "LifeBar", wallObject.GetTransform(), {0, 5.0f, -0.3f});
    auto& bar = ctx.Add<fendrel::ProgressBarDisplay>(barObject);
    wall.SetParts(std::move(bricks), &bar, engine::AssetReference("vfx_brick"));
    return wall;
}

}  // namespace

engine::PrefabBuilder StatGateBuilder(fendrel::StatId stat, bool walled) {
    return [stat, walled](engine::BuildContext& ctx, engine::GameObject& root) {
        root.SetLayer(fendrel::LayerNames::InteractableLayer);
        auto& collider = ctx.Add<engine::BoxCollider>(root);
        collider.SetIsTrigger(true);
        collider.SetSize({kPaneWidth + 1.0f, kPostHeight + 1.0f, 1.0f});
        collider.SetCenter({0, kPostHeight * 0.5f, 0});
        collider.SetEnabled(false);  // hittable once the level has set the gate up

        engine::GameObject& view = ctx.Create("View", &root.GetTransform());
        auto post = engine::Primitives::Cylinder(0.22f, kPostHeight);
        auto white = engine::Material::Create(engine::ShaderKind::Lit, "gate white", ui::Hex("#FFFFFF"));
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& p = Part(ctx, "Post", view.GetTransform(),
                                         {side * (kPaneWidth * 0.5f + 0.2f), kPostHeight * 0.5f, 0});
            AddMesh(ctx, p, post, white);
        }
        engine::GameObject& bar = Part(ctx, "TopBar", view.GetTransform(), {0, kPostHeight, 0});
        AddMesh(ctx, bar, engine::Primitives::Box({kPaneWidth + 0.9f, 0.35f, 0.45f}), white);

        engine::GameObject& positive =
            AddSide(ctx, view.GetTransform(), "Positive", "\u25B2", "#4ADE80", StatColour(stat));
        engine::GameObject& negative =
            AddSide(ctx, view.GetTransform(), "Negative", "\u25BC", "#E23B3B", "#E23B3B");
        engine::GameObject& label = Part(ctx, "Label", view.GetTransform(), {0, kPostHeight + 1.3f, -0.1f});
        engine::GameObject& title = Part(ctx, "Title", view.GetTransform(), {0, 1.0f, -0.1f});

        auto& gate = ctx.Add<fendrel::StatGate>(root);
        gate.SetCollider(&collider);
        fendrel::StatGate::Parts parts;
        parts.view = &view.GetTransform();
        parts.label = &AddWorldText(ctx, label, 1.8f, "#FFFFFF");
        parts.title = &AddWorldText(ctx, title, 0.8f, "#FFFFFF");
        parts.wall = walled ? &AddWall(ctx, root.GetTransform()) : nullptr;
        parts.positive = &positive;
        parts.negative = &negative;
        parts.pickUpVfx = engine::AssetReference();
        gate.SetParts(std::move(parts));
        gate.SetStat(stat, 0);
    };
}

void BuildDamageText(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    rect.SetSizeDelta({320, 90});
    auto& label = ui::AddText(ctx, rect, "0", 50, ui::Hex(ui::look::kText));
    ctx.Add<fendrel::DamageText>(root).SetLabel(&label);
}

void RegisterLevelObjectPrefabs() {
    engine::PrefabRegistry::Register(
        "damage_text", &BuildDamageText,
        [](engine::BuildContext& ctx, std::string name, engine::Transform* parent) -> engine::GameObject& {
            return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
        });
    struct Entry {
        const char* name;
        fendrel::StatId stat;
    };
    for (const Entry& e : {Entry{"d", fendrel::StatId::Damage}, Entry{"f", fendrel::StatId::FireRate},
                           Entry{"r", fendrel::StatId::Range}, Entry{"i", fendrel::StatId::Income}}) {
        engine::PrefabRegistry::Register(std::string("gate_stat_") + e.name, StatGateBuilder(e.stat, false));
        engine::PrefabRegistry::Register(std::string("gate_stat_") + e.name + "_wall",
                                         StatGateBuilder(e.stat, true));
    }
}

}  // namespace content
