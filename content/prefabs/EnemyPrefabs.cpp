/*
 * Builds the pieces of a battle: an arch that starts it, the enemy aircraft and the burst of its
 * explosion. The arch carries a trigger and a child marking the end point, both handed to its gate
 * component. The enemy is one merged mesh under a scaled child, while its collider and bar stay on
 * the unscaled root. The pieces are tied together by registry keys, so the explosion key the enemy
 * refers to must match the one registered at the end.
 */
#include "content/prefabs/EnemyPrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "content/prefabs/UiBuild.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/BattleGate.h"

namespace content {
namespace {

using engine::Primitives;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kBattleRed = "#D7263D";
constexpr float kArchWidth = 7.0f;
constexpr float kArchHeight = 5.5f;
// Used twice, for the collider's size and for the visual's scale, so that what is hit stays in
// step with what is seen.
constexpr float kRaiderScale = 1.2f;

}  // namespace

engine::PrefabBuilder BattleGateBuilder(float endDistance, int32_t coinsDrop, int32_t coinsCost) {
    return [endDistance, coinsDrop, coinsCost](engine::BuildContext& ctx, engine::GameObject& root) {
        // The trigger is 6.5 high and centred at 2.75, so it runs from -0.5 to 6.0 and takes in
        // the whole arch, whose top bar ends at 5.85.
        auto& collider = art::AddLevelTrigger(ctx, root, {kArchWidth, kArchHeight + 1.0f, 1.0f},
                                              {0, kArchHeight * 0.5f, 0});

        static const auto red = art::Lit(kBattleRed);
        static const auto pale = art::Lit("#FFE1E5");
        engine::Transform& view = ctx.Create("View", &root.GetTransform()).GetTransform();
        for (float side : {-1.0f, 1.0f}) {
            art::Shape(ctx, "Post", view, {side * kArchWidth * 0.5f, kArchHeight * 0.5f, 0},
                       Primitives::Box({0.6f, kArchHeight, 0.6f}), red);
        }
        // The posts are centred at 3.5 to either side and 0.6 thick; the extra 0.6 of width brings
        // the bar flush with their outer faces at 3.8.
        art::Shape(ctx, "Top", view, {0, kArchHeight, 0}, Primitives::Box({kArchWidth + 0.6f, 0.7f, 0.6f}),
                   red);
        // Chevrons on the top bar, pointing ahead.
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            // Two short bars, set 0.25 either side of the chevron's centre and tilted 35 degrees
            // opposite ways, make one arrowhead. At z -0.35 they lie just in front of the bar's
            // face at -0.3, so the surfaces do not fight for the same depth.
            for (float side : {-1.0f, 1.0f}) {
                engine::GameObject& arm =
                    art::Shape(ctx, "Chevron", view, {x + side * 0.25f, kArchHeight, -0.35f},
                               Primitives::Box({0.7f, 0.14f, 0.08f}), pale);
                arm.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, side * 35.0f));
            }
        }
        // The end point is a child of the root, so its distance is measured from wherever the gate
        // is placed.
        engine::GameObject& end = art::Part(ctx, "EndPoint", root.GetTransform(), {0, 0, endDistance});
        auto& gate = ctx.Add<fendrel::BattleGate>(root);
        gate.SetCollider(&collider);
        gate.SetParts(&end.GetTransform(), coinsDrop, coinsCost);
    };
}

void BuildRaider(engine::BuildContext& ctx, engine::GameObject& root) {
    root.SetLayer(fendrel::LayerNames::UnitLayer);
    auto& collider = ctx.Add<engine::BoxCollider>(root);
    collider.SetIsTrigger(true);
    // The root is not scaled, so the scale is multiplied in here: 4.8 by 1.44 by 4.8.
    collider.SetSize(Vector3(4.0f, 1.2f, 4.0f) * kRaiderScale);

    const engine::Color dark = ui::Hex("#2B2B2B");
    const engine::Color red = ui::Hex(kBattleRed);
    // The parts are merged into one mesh, each with its own colour, so a single white material
    // serves the whole aircraft.
    engine::MeshBuilder mesh;
    const Quaternion alongZ = Quaternion::Euler(90, 0, 0);
    mesh.Add(*Primitives::Cylinder(0.38f, 3.2f), Vector3::Zero(), alongZ, Vector3::One(), dark);
    // The fuselage ends at z 1.6, and a cone 1.0 long centred at 2.1 starts exactly there.
    mesh.Add(*Primitives::Cone(0.38f, 1.0f), {0, 0, 2.1f}, alongZ, Vector3::One(), red);
    // The wings are swept by opposite angles and differ in colour, red on +x and dark on -x; both
    // fins are red.
    for (float side : {1.0f, -1.0f}) {
        mesh.Add(*Primitives::Box({2.6f, 0.12f, 1.3f}), {side * 1.15f, 0, -0.3f},
                 Quaternion::Euler(0, side * 35.0f, 0), Vector3::One(), side > 0 ? red : dark);
        mesh.Add(*Primitives::Box({0.08f, 0.8f, 0.6f}), {side * 0.45f, 0.5f, -1.5f}, Quaternion::Identity(),
                 Vector3::One(), red);
    }
    engine::GameObject& visual = art::Part(ctx, "Visual", root.GetTransform(), Vector3::Zero());
    visual.GetTransform().SetLocalScale(Vector3::One() * kRaiderScale);
    static const auto material =
        engine::Material::Create(engine::ShaderKind::Lit, "raider", engine::Color::White());
    art::AddMesh(ctx, visual, mesh.Build("Raider"), material);
    fendrel::ProgressBarDisplay& bar = art::AddBar(ctx, root.GetTransform(), {0, 2.2f, 0}, 3.0f);

    auto& enemy = ctx.Add<fendrel::Enemy>(root);
    enemy.SetParts(&visual.GetTransform(), &bar,
                   art::TryLoad<fendrel::AircraftControlSettings>(kEnemyControlsKey),
                   engine::AssetReference("vfx_explosion"));
    fendrel::Enemy::Tuning tuning;
    tuning.xLimit = 8.0f;
    tuning.forwardMoveSpeed = 13.0f;
    tuning.horizontalMoveSpeed = 12.0f;
    tuning.updatePositionTime = 2.0f;
    tuning.startMoveDuration = 1.5f;
    enemy.SetTuning(tuning);
    // The raider is left inactive once it is complete, so whoever takes one has to activate it.
    ctx.SetActive(root, false);
}

void BuildExplosionVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, "#FF7A1A", 28, 0.7f, 9.0f, 0.7f, 1.0f);
}

void RegisterEnemyPrefabs() {
    // Registered with the default distance and payout; a gate with other numbers has to be made
    // through the builder.
    engine::PrefabRegistry::Register("gate_battle", BattleGateBuilder());
    engine::PrefabRegistry::Register("raider", &BuildRaider);
    engine::PrefabRegistry::Register("vfx_explosion", &BuildExplosionVfx);
}

}  // namespace content
