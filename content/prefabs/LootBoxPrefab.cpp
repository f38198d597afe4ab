#include "content/prefabs/LootBoxPrefab.h"

#include "content/prefabs/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"
#include "game/Scripts/Game/LootSystem/LootBoxLid.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Primitives;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kNavy = "#22304A";
// The band's gold, which the burst takes too: the model is a plain copy and never learns the
// box's rarity.
constexpr const char* kGold = "#FFB020";

void AddMesh(engine::BuildContext& ctx, engine::GameObject& go, const MeshBuilder& mesh, std::string name) {
    static const std::shared_ptr<engine::Material> material =
        engine::Material::Create(engine::ShaderKind::Lit, "loot_box", Color::White());
    auto& renderer = ctx.Add<engine::MeshRenderer>(go);
    renderer.SetMesh(mesh.Build(std::move(name)));
    renderer.SetSharedMaterial(material);
}

void Part(MeshBuilder& mesh, Vector3 size, Vector3 at, const char* color) {
    mesh.Add(*Primitives::Box(size), at, Quaternion::Identity(), Vector3::One(), ui::Hex(color));
}

}  // namespace

void BuildLootBoxModel(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& animator = ctx.Add<fendrel::LootBoxAnimator>(root);
    auto& lid = ctx.Add<fendrel::LootBoxLid>(root);
    // Turned so that the lid's top, the clasp and one side show at the box pose (the clasp faces -z).
    engine::GameObject& visual = ctx.Create("Visual", &root.GetTransform());
    visual.GetTransform().SetLocalScale(Vector3::One() * kLootBoxModelScale);
    visual.GetTransform().SetLocalRotation(Quaternion::Euler(-32.0f, 30.0f, 0.0f));

    // The body spans y -0.6 to 0.3 and the lid 0.3 to 0.6, so the model turns about its middle.
    MeshBuilder body;
    Part(body, Vector3(1.6f, 0.9f, 1.2f), Vector3(0, -0.15f, 0), kNavy);
    Part(body, Vector3(1.64f, 0.16f, 1.24f), Vector3(0, -0.2f, 0), kGold);
    Part(body, Vector3(0.26f, 0.3f, 0.06f), Vector3(0, 0.14f, -0.62f), kGold);
    AddMesh(ctx, visual, body, "LootBox");

    engine::GameObject& lidObject = ctx.Create("Lid", &visual.GetTransform());
    lidObject.GetTransform().SetLocalPosition(Vector3(0, 0.3f, 0));
    MeshBuilder lidMesh;
    Part(lidMesh, Vector3(1.64f, 0.3f, 1.24f), Vector3(0, 0.15f, 0), kNavy);
    Part(lidMesh, Vector3(1.68f, 0.08f, 1.28f), Vector3(0, 0.05f, 0), kGold);  // clear of the lid's underside
    Part(lidMesh, Vector3(0.3f, 0.06f, 1.26f), Vector3(0, 0.3f, 0), kGold);
    AddMesh(ctx, lidObject, lidMesh, "LootBoxLid");

    MeshBuilder cubeMesh;
    Part(cubeMesh, Vector3::One() * 0.18f, Vector3::Zero(), kGold);
    fendrel::LootBoxLid::Parts parts;
    parts.animator = &animator;
    parts.lid = &lidObject.GetTransform();
    for (int i = 0; i < fendrel::LootBoxLid::BurstCubes; ++i) {
        engine::GameObject& cube = ctx.Create("Cube" + std::to_string(i), &visual.GetTransform());
        cube.GetTransform().SetLocalPosition(
            Vector3(-0.5f + 0.2f * static_cast<float>(i % 6), 0.3f, i < 6 ? -0.25f : 0.25f));
        AddMesh(ctx, cube, cubeMesh, "LootBoxCube");
        ctx.SetActive(cube, false);
        parts.cubes.emplace_back(&cube.GetTransform());
    }
    lid.SetParts(std::move(parts));
}

}  // namespace content
