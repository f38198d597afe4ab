/*
 * Builds the aircraft from primitive shapes. Each Build function adds coloured parts to one
 * MeshBuilder, starting with the shared fuselage, and then calls Assemble, which puts the game
 * components on the root, the finished mesh on a "Visual" child and the weapon mounts under a
 * "Weapons" child. Parts must be added before Assemble, because the mesh is built there. The nose
 * points along +z, x is the span and y is up.
 */
#include "content/prefabs/AircraftPrefabs.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"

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

// Round parts stand along y; these lay them along the flight direction.
const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);
// The opposite quarter turn. A cylinder looks the same under either one, but a cone does not: the
// tail uses this and a nose spike uses kAlongZ.
const Quaternion kBackward = Quaternion::Euler(-90, 0, 0);

// Gun rows 0.4 u apart, four to a row within x +-1.5, the inner ones first.
void AddMountPoints(engine::BuildContext& ctx, engine::GameObject& root,
                    fendrel::WeaponViewContainer& container, int count) {
    constexpr float kRowX[] = {0.5f, -0.5f, 1.5f, -1.5f};
    // The holder hangs from the root and not from "Visual", so moving or turning the visual child
    // alone does not carry the mounts with it.
    engine::GameObject& holder = ctx.Create("Weapons", &root.GetTransform());
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& point = ctx.Create("Point" + std::to_string(i), &holder.GetTransform());
        // The remainder picks the side position and the integer division picks the row. Point 5
        // lands at x -0.5 in the second row, z -0.1; point 9 at x -0.5 in the third row, z -0.5.
        // Counts that are not a multiple of four leave the last row with its inner places filled
        // first.
        point.GetTransform().SetLocalPosition(
            Vector3(kRowX[i % 4], -0.25f, 0.3f - 0.4f * static_cast<float>(i / 4)));
        points.emplace_back(&point.GetTransform());
    }
    container.SetWeaponsHolder(&holder.GetTransform());
    container.SetWeaponPoints(std::move(points));
}

// Root with the aircraft, its runner and mount points; the visual child carries the mesh.
void Assemble(engine::BuildContext& ctx, engine::GameObject& root, const MeshBuilder& mesh,
              const std::string& name, int mountPoints) {
    auto& aircraft = ctx.Add<fendrel::Aircraft>(root);
    auto& runner = ctx.Add<fendrel::AircraftRunnerController>(root);
    auto& container = ctx.Add<fendrel::WeaponViewContainer>(root);
    engine::GameObject& visual = ctx.Create("Visual", &root.GetTransform());
    // Shared by every aircraft and created on the first build. Part colours are given to the mesh
    // builder, so the material stays white; changing it would change all aircraft at once.
    static const std::shared_ptr<engine::Material> material =
        engine::Material::Create(engine::ShaderKind::Lit, "aircraft", Color::White());
    auto& renderer = ctx.Add<engine::MeshRenderer>(visual);
    renderer.SetMesh(mesh.Build(name));
    renderer.SetSharedMaterial(material);
    // The runner gets the visual child as its root, not the object it sits on.
    runner.SetRoot(&visual.GetTransform());
    // Needs a current engine whose asset service can already load this key. All aircraft load the
    // same control settings.
    runner.SetSettings(
        engine::Engine::Current().Service<engine::Assets>().Load<fendrel::AircraftControlSettings>(
            kPlayerControlsKey));
    aircraft.SetRunnerController(&runner);
    aircraft.SetWeaponViewContainer(&container);
    AddMountPoints(ctx, root, container, mountPoints);
}

// A round fuselage along z with its nose and tail cone.
void AddFuselage(MeshBuilder& mesh, float radius, float length, Color body) {
    mesh.Add(*Primitives::Cylinder(radius, length), Vector3::Zero(), kAlongZ, Vector3::One(), body);
    mesh.Add(*Primitives::Sphere(radius), Vector3(0, 0, length * 0.5f), Quaternion::Identity(),
             Vector3::One(), body);
    mesh.Add(*Primitives::Cone(radius, 1.0f), Vector3(0, 0, -length * 0.5f - 0.5f), kBackward, Vector3::One(),
             body);
}

// The scale squashes the sphere to half-sizes of 0.25, 0.175 and 0.45. Callers place its centre
// just inside the top of the fuselage, so only the upper part shows.
void AddCanopy(MeshBuilder& mesh, Vector3 at, Color color) {
    mesh.Add(*Primitives::Sphere(0.5f), at, Quaternion::Identity(), Vector3(0.5f, 0.35f, 0.9f), color);
}

}  // namespace

void BuildPipit(engine::BuildContext& ctx, engine::GameObject& root) {
    const Color body = ui::Hex("#F2F4F7");
    const Color wings = ui::Hex("#5AB0FF");
    const Color stripe = ui::Hex("#FF8A3D");
    MeshBuilder mesh;
    AddFuselage(mesh, 0.35f, 3.0f, body);
    mesh.Add(*Primitives::Box(Vector3(4.0f, 0.12f, 0.9f)), Vector3(0, 0, 0.2f), Quaternion::Identity(),
             Vector3::One(), wings);
    // At 0.74 the band is slightly wider than the 0.70 fuselage, so it shows at the sides.
    mesh.Add(*Primitives::Box(Vector3(0.74f, 0.06f, 0.3f)), Vector3(0, 0.31f, -0.4f), Quaternion::Identity(),
             Vector3::One(), stripe);
    mesh.Add(*Primitives::Box(Vector3(1.6f, 0.08f, 0.5f)), Vector3(0, 0.05f, -1.6f), Quaternion::Identity(),
             Vector3::One(), wings);
    // The fin reaches from y 0.1 to 0.8; its foot is sunk into the tail so that no gap shows.
    mesh.Add(*Primitives::Box(Vector3(0.08f, 0.7f, 0.5f)), Vector3(0, 0.45f, -1.6f), Quaternion::Identity(),
             Vector3::One(), stripe);
    AddCanopy(mesh, Vector3(0, 0.3f, 0.6f), ui::Hex("#1E3A8A"));
    // Six mounts make one full row and the inner pair of a second.
    Assemble(ctx, root, mesh, "Pipit", 6);
}

void BuildBramblejet(engine::BuildContext& ctx, engine::GameObject& root) {
    const Color light = ui::Hex("#3FBF6A");
    const Color dark = ui::Hex("#2E7D4F");
    MeshBuilder mesh;
    AddFuselage(mesh, 0.38f, 3.2f, light);
    // Each pass adds one wing and one fin. side mirrors both the x offset and the yaw; flipping
    // only one of them would sweep the two wings in different directions.
    for (float side : {1.0f, -1.0f}) {
        // The positive yaw makes the tips trail. Turned by 35 degrees, the 2.6 long box has its
        // inner end near x 0.09, hidden inside the fuselage.
        mesh.Add(*Primitives::Box(Vector3(2.6f, 0.12f, 1.3f)), Vector3(side * 1.15f, 0, -0.3f),
                 Quaternion::Euler(0, side * 35.0f, 0), Vector3::One(), dark);
        mesh.Add(*Primitives::Box(Vector3(0.08f, 0.8f, 0.6f)), Vector3(side * 0.45f, 0.5f, -1.5f),
                 Quaternion::Identity(), Vector3::One(), dark);
    }
    AddCanopy(mesh, Vector3(0, 0.32f, 0.6f), ui::Hex("#FFB020"));
    Assemble(ctx, root, mesh, "Bramblejet", 8);
}

void BuildStormcrane(engine::BuildContext& ctx, engine::GameObject& root) {
    const Color body = ui::Hex("#6C7A99");
    const Color trim = ui::Hex("#FFD23F");
    MeshBuilder mesh;
    AddFuselage(mesh, 0.4f, 3.4f, body);
    mesh.Add(*Primitives::Box(Vector3(5.2f, 0.14f, 1.0f)), Vector3(0, 0, 0.1f), Quaternion::Identity(),
             Vector3::One(), body);
    for (float side : {1.0f, -1.0f}) {
        // The pod's top, at y -0.02, lies above the wing's underside at -0.07, so the two join
        // without a gap.
        mesh.Add(*Primitives::Cylinder(0.28f, 1.6f), Vector3(side * 1.6f, -0.3f, 0.2f), kAlongZ,
                 Vector3::One(), trim);
        // Covers x 2.3 to 2.6, the outermost part of the wing. It is a little thicker and deeper
        // than the wing, 0.16 against 0.14 and 1.02 against 1.0, so the trim colour is not buried
        // in it.
        mesh.Add(*Primitives::Box(Vector3(0.3f, 0.16f, 1.02f)), Vector3(side * 2.45f, 0, 0.1f),
                 Quaternion::Identity(), Vector3::One(), trim);
    }
    mesh.Add(*Primitives::Box(Vector3(1.8f, 0.08f, 0.5f)), Vector3(0, 0.05f, -1.7f), Quaternion::Identity(),
             Vector3::One(), body);
    mesh.Add(*Primitives::Box(Vector3(0.08f, 0.8f, 0.55f)), Vector3(0, 0.5f, -1.7f), Quaternion::Identity(),
             Vector3::One(), trim);
    AddCanopy(mesh, Vector3(0, 0.34f, 0.7f), ui::Hex("#1E3A8A"));
    Assemble(ctx, root, mesh, "Stormcrane", 8);
}

void BuildSolsticeKite(engine::BuildContext& ctx, engine::GameObject& root) {
    const Color gold = ui::Hex("#F5B83D");
    const Color white = ui::Hex("#FFFFFF");
    MeshBuilder mesh;
    AddFuselage(mesh, 0.33f, 3.2f, gold);
    // The spike runs from z 1.55 to 2.55. The rounded nose ends at 1.93, so the base is hidden and
    // about 0.6 sticks out.
    mesh.Add(*Primitives::Cone(0.12f, 1.0f), Vector3(0, 0, 2.05f), kAlongZ, Vector3::One(), white);
    for (float side : {1.0f, -1.0f}) {
        // Forward-swept: the tips lead the roots.
        mesh.Add(*Primitives::Box(Vector3(2.3f, 0.1f, 0.8f)), Vector3(side * 1.2f, 0, -0.2f),
                 Quaternion::Euler(0, side * -25.0f, 0), Vector3::One(), white);
        // Small foreplanes ahead of the wings; their inner ends, at x 0.15, lie inside the 0.33
        // fuselage radius.
        mesh.Add(*Primitives::Box(Vector3(0.9f, 0.08f, 0.35f)), Vector3(side * 0.6f, 0.05f, 1.1f),
                 Quaternion::Identity(), Vector3::One(), gold);
    }
    mesh.Add(*Primitives::Box(Vector3(0.08f, 0.75f, 0.5f)), Vector3(0, 0.45f, -1.6f), Quaternion::Identity(),
             Vector3::One(), white);
    AddCanopy(mesh, Vector3(0, 0.3f, 0.5f), ui::Hex("#1E3A8A"));
    // Ten mounts fill two rows and put an inner pair in a third.
    Assemble(ctx, root, mesh, "SolsticeKite", 10);
}

}  // namespace content
