/*
 * Builds a level's object tree from a LevelLayout: the scenery, an object for each entry of a
 * known kind, and the finish. BuildLevel walks the entries in track order, has BuildObject fill
 * each one from its template, and collects the resulting Interactable pointers in one list.
 * BuildFinish appends its own to the end of that list, which then goes to the
 * InteractableController; that controller and the finish's controller go to the Environment. The
 * registered "level" builder finds its layout by the root's name, so the root has to be named
 * before it is built.
 */
#include "content/prefabs/LevelPrefabs.h"

#include "content/prefabs/ChestPrefabs.h"
#include "content/prefabs/DronePrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/FinishPrefabs.h"
#include "content/prefabs/LevelArtBuild.h"
#include "content/prefabs/LevelObjectPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/Environment/LevelLayout.h"
#include "game/Scripts/Game/Environment/LevelWorld.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector3;
using fendrel::LevelObjectKind;

// Pylons are placed relative to this. A post 14 u high centred 7 u above the ground spans y -8 to
// 6, and its cap, 0.6 u high and centred at 14.3 u, rests on top from 6 to 6.6.
constexpr float kGroundY = -8.0f;
constexpr float kPylonSpacing = 40.0f;
constexpr float kPylonX = 11.0f;
constexpr float kCloudAlpha = 0.6f;
// How far the world reaches before the start and past the finish gate, so the camera's intro and
// its finish framing never see its edges.
constexpr float kWorldLead = 150.0f;
// Added to the layout's length, while kWorldLead is taken off z 0.
constexpr float kWorldTrail = 300.0f;
// A sign joined to an object reads above it; a sign on its own at the aircraft's eye line.
constexpr float kSignOverObject = 9.0f;
constexpr float kSignAlone = 3.5f;

// How much one point of damage grows a stat gate's value, by stat.
float StatGateMultiplier(fendrel::StatId stat) {
    // The default covers the remaining stats. By these factors ten points of damage are worth 3.5
    // on a FireRate gate but 0.08 on a Damage gate.
    switch (stat) {
        case fendrel::StatId::Damage:
            return 0.008f;
        case fendrel::StatId::FireRate:
            return 0.35f;
        case fendrel::StatId::Range:
            return 0.4f;
        default:
            return 0.002f;
    }
}

// Text for object names: a value within 0.001 of a whole number prints without decimals, so 40
// gives "40", while 12.5 keeps the six decimals of std::to_string and gives "12.500000".
std::string Number(float value) {
    const long rounded = std::lround(value);
    return std::fabs(value - static_cast<float>(rounded)) < 0.001f ? std::to_string(rounded)
                                                                   : std::to_string(value);
}

// A small fixed hash: the clouds sit in the same places every build.
float Scatter(int i, int salt) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. `salt` lets one index
    // yield several unrelated values, such as a cloud's side distance, height and size.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder runs from 0 to 9999, so the result stays in 0 to 0.9999 and never reaches 1.
    return static_cast<float>(h % 10000u) / 10000.0f;
}

// Pylon posts, pylon caps and clouds are each merged into a single mesh with one material, so
// their number adds no objects to the tree. `length` is the track's length measured from z 0.
void BuildWorld(engine::BuildContext& ctx, engine::Transform& parent, float length) {
    engine::GameObject& world = ctx.Create("World", &parent);
    // A look pairs the ground's colour with the accent of the pylon caps. The first one also
    // colours the materials created below, so the world has valid colours before LevelWorld
    // changes anything.
    const std::vector<fendrel::LevelWorld::ChapterLook> looks = {
        {ui::Hex("#2D9CDB"), ui::Hex("#FF8A3D")},  // Coastline: sea
        {ui::Hex("#C4703D"), ui::Hex("#6B3FA0")},  // Red Canyons: canyon floor
        {ui::Hex("#DDEFFF"), ui::Hex("#2EC4B6")},  // Aurora North: ice
    };

    const float from = -kWorldLead;
    const float to = length + kWorldTrail;
    engine::GameObject& ground = ctx.Create("Ground", &world.GetTransform());
    // The plane is centred between both ends. For a length of 600 the world runs from -150 to 900,
    // so the plane is 1050 long and sits at z 375.
    ground.GetTransform().SetLocalPosition(Vector3(0, kGroundY, (from + to) * 0.5f));
    auto& groundRenderer =
        art::AddMesh(ctx, ground, engine::Primitives::Plane(500.0f, to - from),
                     engine::Material::Create(engine::ShaderKind::Lit, "ground", looks.front().ground));

    engine::MeshBuilder posts;
    engine::MeshBuilder caps;
    const auto post = engine::Primitives::Cylinder(0.6f, 14.0f, 12);
    const auto cap = engine::Primitives::Box(Vector3(1.6f, 0.6f, 1.6f));
    // Pylons begin at the start line, not at the world's rear edge. With a length of 600 they
    // stand at z 0, 40, ... 880, which makes 23 pairs.
    for (float z = 0.0f; z <= to; z += kPylonSpacing) {
        for (float side : {-1.0f, 1.0f}) {
            posts.Add(*post, Vector3(side * kPylonX, kGroundY + 7.0f, z));
            caps.Add(*cap, Vector3(side * kPylonX, kGroundY + 14.3f, z));
        }
    }
    engine::GameObject& postObject = ctx.Create("Pylons", &world.GetTransform());
    art::AddMesh(ctx, postObject, posts.Build("pylons"),
                 engine::Material::Create(engine::ShaderKind::Lit, "pylons", ui::Hex("#F2F4F7")));
    engine::GameObject& capObject = ctx.Create("PylonCaps", &world.GetTransform());
    auto& capRenderer =
        art::AddMesh(ctx, capObject, caps.Build("pylon caps"),
                     engine::Material::Create(engine::ShaderKind::Lit, "pylon caps", looks.front().accent));

    engine::MeshBuilder clouds;
    const auto puff = engine::Primitives::Sphere(1.0f, 16, 10);
    int index = 0;
    // `index` both alternates the side and seeds Scatter, so it has to advance with z. Cloud
    // centres lie 22 to 44 u from the track's middle, and the scatter on z shifts them forward by
    // less than 20 u.
    for (float z = from; z <= to; z += 45.0f, ++index) {
        const float side = index % 2 == 0 ? -1.0f : 1.0f;
        const Vector3 centre(side * (22.0f + 22.0f * Scatter(index, 1)), 10.0f + 8.0f * Scatter(index, 2),
                             z + 20.0f * Scatter(index, 3));
        const float size = 3.0f + 2.5f * Scatter(index, 4);
        // Three flattened spheres form a cloud, the middle one higher and larger. At size 4 they
        // sit at x -3.6, 0 and 3.6; the middle one is raised by 2 and scaled to 4.8 wide and 3.36
        // high.
        for (int p = 0; p < 3; ++p) {
            const Vector3 offset((static_cast<float>(p) - 1.0f) * size * 0.9f, (p == 1 ? 0.5f : 0.0f) * size,
                                 0);
            const float scale = p == 1 ? size * 1.2f : size;
            clouds.Add(*puff, centre + offset, Quaternion::Identity(), Vector3(scale, scale * 0.7f, scale));
        }
    }
    engine::Color white = ui::Hex("#FFFFFF");
    white.a = kCloudAlpha;
    auto cloudMaterial = engine::Material::Create(engine::ShaderKind::Transparent, "clouds", white);
    cloudMaterial->SetBlendMode(engine::BlendMode::Alpha);
    engine::GameObject& cloudObject = ctx.Create("Clouds", &world.GetTransform());
    art::AddMesh(ctx, cloudObject, clouds.Build("clouds"), cloudMaterial);

    // LevelWorld receives just the two renderers that a look has colours for; the posts and clouds
    // keep the colours given here.
    ctx.Add<fendrel::LevelWorld>(world).SetParts(&groundRenderer, &capRenderer, looks);
}

// The object of the layout entry, built from its template under `go`; null for a kind without
// a collider of its own (signs).
fendrel::Interactable* BuildObject(engine::BuildContext& ctx, engine::GameObject& go,
                                   const fendrel::LevelObject& object, LevelObjectKind kind) {
    // In each case the template's builder has to run before the component is fetched, because the
    // builder is what puts it on `go`.
    switch (kind) {
        case LevelObjectKind::StatGate: {
            const fendrel::StatId stat = fendrel::LevelLayout::StatOf(object.stat);
            StatGateBuilder(stat, object.wall)(ctx, go);
            auto* gate = go.GetComponent<fendrel::StatGate>();
            // The template knows its stat but not the layout's value, so the gate is given its
            // start value and growth factor here.
            gate->SetStat(stat, object.value, StatGateMultiplier(stat));
            return gate;
        }
        case LevelObjectKind::Sign:
            BuildSign(ctx, go, object.text);
            return nullptr;
        case LevelObjectKind::WeaponGate:
            BuildWeaponGate(ctx, go);
            break;
        case LevelObjectKind::UpgradePlatform:
            BuildUpgradePlatform(ctx, go);
            break;
        case LevelObjectKind::CapacityChest:
            CapacityChestBuilder()(ctx, go);
            break;
        case LevelObjectKind::CoinChest:
            CoinChestBuilder()(ctx, go);
            break;
        case LevelObjectKind::Drone:
            DroneBuilder(DroneKind::Single)(ctx, go);
            break;
        case LevelObjectKind::TwinDrone:
            DroneBuilder(DroneKind::Double)(ctx, go);
            break;
        case LevelObjectKind::FastDrone:
            DroneBuilder(DroneKind::Fast)(ctx, go);
            break;
        case LevelObjectKind::BattleGate:
            BattleGateBuilder()(ctx, go);
            break;
    }
    // Fetched by the base type, so one line serves the remaining kinds, whatever concrete
    // component their builder added.
    return go.GetComponent<fendrel::Interactable>();
}

// The ease-in of the longer walls: t cubed, where the wall's own curve rises as t squared.
engine::AnimationCurve EaseInCurve() {
    // With end slopes 0 and 3 the cubic through (0, 0) and (1, 1) is (3t² - 2t³) + 3(t³ - t²) =
    // t³. Halfway along it gives 0.125, where a square gives 0.25.
    return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 3, 3}});
}

// The zone that frames the finish, the wall with its controller and the gate, in the order the
// aircraft meets them.
fendrel::FinishBlockController& BuildFinish(engine::BuildContext& ctx, engine::Transform& parent,
                                            const fendrel::LevelLayout& layout,
                                            std::vector<fendrel::Interactable*>& interactables) {
    const fendrel::LevelFinish& finish = layout.Finish();
    engine::GameObject& root = ctx.Create("Finish", &parent);
    engine::GameObject& zone = ctx.Create("FinishZone", &root.GetTransform());
    // The zone lies kZoneLead before the wall, so the aircraft enters it ahead of the first block.
    zone.GetTransform().SetLocalPosition(Vector3(0, 0, finish.z - fendrel::LevelLayout::kZoneLead));
    FinishZoneBuilder()(ctx, zone);
    interactables.push_back(zone.GetComponent<fendrel::Interactable>());

    engine::GameObject& wall = ctx.Create("FinishWall", &root.GetTransform());
    wall.GetTransform().SetLocalPosition(Vector3(0, 0, finish.z));
    fendrel::FinishBlockController& controller = BuildFinishWall(ctx, wall, finish.rows, finish.multiplier);
    // SetWall is called again with the wall's own blocks, columns and rows, so the curve is what
    // changes. Any other curve setting keeps what BuildFinishWall chose.
    if (finish.curve == fendrel::FinishCurve::EaseIn) {
        controller.SetWall(controller.Blocks(), controller.Columns(), controller.Rows(), EaseInCurve(),
                           finish.multiplier);
    }
    // Blocks are listed one by one because each is an Interactable of its own; the controller
    // itself is returned separately for the Environment.
    for (fendrel::FinishBlock* block : controller.Blocks()) {
        interactables.push_back(block);
    }

    engine::GameObject& gate = ctx.Create("FinishGate", &root.GetTransform());
    gate.GetTransform().SetLocalPosition(Vector3(0, 0, layout.GateZ()));
    FinishGateBuilder()(ctx, gate);
    interactables.push_back(gate.GetComponent<fendrel::Interactable>());
    return controller;
}

// One builder serves all level prefabs: a root named "x" loads the layout "levels/x".
void BuildLevelFromLayoutKey(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    const auto* layout = assets.Load<fendrel::LevelLayout>(kLevelLayoutFolder + root.Name());
    BuildLevel(ctx, root, *layout);
}

}  // namespace

void BuildSign(engine::BuildContext& ctx, engine::GameObject& root, const std::string& text) {
    engine::GameObject& label = ctx.Create("Text", &root.GetTransform());
    art::AddWorldText(ctx, label, 1.8f, "#FFFFFF").SetText(text);
}

void BuildLevel(engine::BuildContext& ctx, engine::GameObject& root, const fendrel::LevelLayout& layout) {
    // Both components are added first but receive their parts at the very end, when the objects
    // and the finish they point to exist.
    auto& environment = ctx.Add<fendrel::Environment>(root);
    auto& controller = ctx.Add<fendrel::InteractableController>(root);

    BuildWorld(ctx, root.GetTransform(), layout.Length());

    engine::GameObject& objects = ctx.Create("Objects", &root.GetTransform());
    const std::vector<fendrel::LevelObject>& entries = layout.Objects();
    std::vector<fendrel::Interactable*> interactables;
    // TrackOrder yields indices into `entries`, so the interactables are listed in track order
    // however the layout file arranges them.
    for (size_t index : layout.TrackOrder()) {
        const fendrel::LevelObject& object = entries[index];
        const std::optional<LevelObjectKind> kind = fendrel::LevelLayout::KindOf(object.kind);
        // An entry whose kind is not recognised is skipped whole: no object, no rail and no place
        // in the list.
        if (!kind) {
            continue;
        }
        float y = 0.0f;
        // A sign counts as joined when an entry that is not a sign has exactly the same z. With a
        // gate at z 120, a sign at 120 is raised to y 9, while one at 121 stays at 3.5. Two signs
        // sharing a z do not join each other.
        if (*kind == LevelObjectKind::Sign) {
            bool joined = false;
            for (const fendrel::LevelObject& other : entries) {
                joined = joined || (&other != &object && other.z == object.z && other.kind != "SIGN");
            }
            y = joined ? kSignOverObject : kSignAlone;
        }
        // Kind and distance make the name, as in "SIGN 120". Two objects of one kind side by side
        // share a name, so it can't serve as a unique key.
        const std::string name = object.kind + " " + Number(object.z);
        engine::GameObject& go = ctx.Create(name, &objects.GetTransform());
        go.GetTransform().SetLocalPosition(Vector3(object.x, y, object.z));
        // Signs come back as null and stay out of the list, though their object remains in the
        // tree.
        if (fendrel::Interactable* interactable = BuildObject(ctx, go, object, *kind)) {
            interactables.push_back(interactable);
        }
        if (object.move.has_value()) {
            // The rail stays where the object was placed while the object swings along it.
            engine::GameObject& rail = ctx.Create(name + " Rail", &objects.GetTransform());
            rail.GetTransform().SetLocalPosition(Vector3(object.x, 0, object.z));
            // Rail and mover take the same move->x; change one without the other and the rail no
            // longer matches the swing.
            MoverRailBuilder(object.move->x)(ctx, rail);
            AddMover(ctx, go, object.move->x, object.move->y);
        }
    }
    // Built after the loop so that the finish's interactables follow all the track's objects in
    // the list.
    fendrel::FinishBlockController& finish = BuildFinish(ctx, root.GetTransform(), layout, interactables);
    controller.SetInteractables(std::move(interactables));
    environment.SetParts(&controller, &finish);
}

// The registry's builders take no text, so a sign built by key reads "Sign"; signs in a level get
// their text through BuildObject.
void RegisterLevelPrefabs() {
    engine::PrefabRegistry::Register("level", &BuildLevelFromLayoutKey);
    engine::PrefabRegistry::Register(
        "sign", [](engine::BuildContext& ctx, engine::GameObject& root) { BuildSign(ctx, root, "Sign"); });
}

}  // namespace content
