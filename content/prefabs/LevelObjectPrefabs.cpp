/*
 * Builds the templates of the stat gates, the weapon gate, the upgrade platform, their particle
 * bursts and the damage text, and registers them under string keys. A builder runs when its
 * template is built: it puts the trigger on the root, creates the visible children, then adds the
 * controlling component and hands it pointers to those children. One table of stat looks drives
 * the gates' colours, their keys and the pick-up effects, so a gate's effect reference and the
 * registered effect come from the same row. Templates refer to effects by key, not by pointer.
 */
#include "content/prefabs/LevelObjectPrefabs.h"

#include "content/prefabs/LevelArtBuild.h"

#include "content/prefabs/UiBuild.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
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
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/Utilities/Formations/DefinedFormation.h"
#include "game/Scripts/Utilities/SceneBehaviours/IdleTweenAnimation.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <string>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

// The pane is 4.4 high and starts 0.3 above the ground, so it ends at 4.7, just under the top bar,
// whose lower face is at 5.0 - 0.175 = 4.825. Change these sizes together.
constexpr float kPaneWidth = 5.4f;
constexpr float kPaneHeight = 4.4f;
constexpr float kPostHeight = 5.0f;
constexpr float kPaneAlpha = 0.45f;

// Per stat: the colour of its pane and pick-up effect, the effect's key and the gate key's suffix.
struct StatLook {
    fendrel::StatId stat;
    const char* colour;
    const char* pickUpVfx;
    const char* gateSuffix;
};
// Income has to stay at index 3, since LookOf falls back to that index. A new row gets its plain
// gate, its walled gate and its effect registered without further code.
constexpr StatLook kStatLooks[] = {
    {fendrel::StatId::Damage, "#FF6B3D", "vfx_pickup_damage", "d"},
    {fendrel::StatId::FireRate, "#FFD23F", "vfx_pickup_fire_rate", "f"},
    {fendrel::StatId::Range, "#3DD6FF", "vfx_pickup_range", "r"},
    {fendrel::StatId::Income, "#4ADE80", "vfx_pickup_income", "i"},
};

// Stats without a gate of their own look like Income's.
const StatLook& LookOf(fendrel::StatId stat) {
    for (const StatLook& look : kStatLooks) {
        if (look.stat == stat) {
            return look;
        }
    }
    // The index is fixed, so putting a row before Income or reordering the table would change
    // which look the other stats get.
    return kStatLooks[3];
}

const char* StatColour(fendrel::StatId stat) {
    return LookOf(stat).colour;
}

using art::AddMesh;
using art::AddWorldText;
using art::Part;

std::shared_ptr<engine::Material> Pane(const char* hex) {
    // The alpha is overwritten before the material is made, so the pane lets 55% of what lies
    // behind it through, whatever the hex string says.
    engine::Color colour = ui::Hex(hex);
    colour.a = kPaneAlpha;
    auto material =
        engine::Material::Create(engine::ShaderKind::Transparent, std::string("pane ") + hex, colour);
    material->SetBlendMode(engine::BlendMode::Alpha);
    return material;
}

// The sign and pane shown while the value is above (or below) zero.
engine::GameObject& AddSide(engine::BuildContext& ctx, engine::Transform& view, const char* name,
                            const char* glyph, const char* glyphHex, const char* paneHex) {
    // Neither side is hidden here: both are built in full and the gate receives them as its
    // positive and negative parts. Pane and sign hang under one object, so switching that object
    // switches both.
    engine::GameObject& side = ctx.Create(name, &view);
    engine::GameObject& pane = Part(ctx, "Pane", side.GetTransform(), {0, kPaneHeight * 0.5f + 0.3f, 0});
    AddMesh(ctx, pane, engine::Primitives::Quad(kPaneWidth, kPaneHeight), Pane(paneHex));
    // The sign stands 0.1 off the pane's plane; in the same plane the two would fight for depth
    // and flicker.
    engine::GameObject& sign = Part(ctx, "Sign", side.GetTransform(), {0, kPaneHeight * 0.5f + 0.9f, -0.1f});
    AddWorldText(ctx, sign, 1.2f, glyphHex).SetText(glyph);
    // The gate's idle loop: the sign bobs, so a gate reads as alive from afar.
    ctx.Add<fendrel::IdleTweenAnimation>(sign).SetSettings(
        {fendrel::IdleTweenAnimation::Value::Bob, 0.3f, 0.8f});
    return side;
}

// A world bar: the filled share in `fillHex`, the rest in `emptyHex`.
fendrel::ProgressBarDisplay& AddBar(engine::BuildContext& ctx, engine::GameObject& go, float width,
                                    float height, const char* fillHex, const char* emptyHex) {
    // Unlike art::AddBar, which shares one material, this makes a material for the bar it builds,
    // because the colours differ from caller to caller.
    auto material =
        engine::Material::Create(engine::ShaderKind::Unlit, std::string("bar ") + fillHex, ui::Hex(fillHex));
    material->SetColor("_EmptyColor", ui::Hex(emptyHex));
    auto& renderer = AddMesh(ctx, go, engine::Primitives::Quad(width, height), std::move(material));
    auto& bar = ctx.Add<fendrel::ProgressBarDisplay>(go);
    bar.SetRenderer(&renderer);
    return bar;
}

// One material serves the stands of both the weapon gate and the upgrade platform; it is made on
// first use, and a change to it shows on all of them.
const std::shared_ptr<engine::Material>& StandMaterial() {
    static const std::shared_ptr<engine::Material> material =
        engine::Material::Create(engine::ShaderKind::Lit, "stand", ui::Hex("#E6EBFF"));
    return material;
}

// A stand whose column rises `height` from `base` below its origin; what it holds sits 3 above.
fendrel::WeaponPlatform& AddStand(engine::BuildContext& ctx, engine::Transform& parent, Vector3 at,
                                  float base, float height) {
    engine::GameObject& stand = Part(ctx, "Stand", parent, at);
    // The column's mesh is centred on its object, so it is lifted by half its height. With base 0
    // and height 1.8 the centre is at 0.9 and the column spans 0 to 1.8; with base -1 and height
    // 2.2 the centre is at 0.1 and it spans -1 to 1.2.
    engine::GameObject& column = Part(ctx, "Column", stand.GetTransform(), {0, base + height * 0.5f, 0});
    AddMesh(ctx, column, engine::Primitives::Cylinder(0.6f, height, 16), StandMaterial());
    return ctx.Add<fendrel::WeaponPlatform>(stand);
}

// A level object's trigger on the interactable layer, off until the level sets the object up.
void AddTrigger(engine::BuildContext& ctx, engine::GameObject& root, Vector3 size, Vector3 center) {
    // Nothing is returned, so callers fetch the box from the root with GetComponent. This has to
    // run before they pass the collider on to their gate or platform.
    root.SetLayer(fendrel::LayerNames::InteractableLayer);
    auto& collider = ctx.Add<engine::BoxCollider>(root);
    collider.SetIsTrigger(true);
    collider.SetSize(size);
    collider.SetCenter(center);
    collider.SetEnabled(false);
}

fendrel::InteractableWall& AddWall(engine::BuildContext& ctx, engine::Transform& root) {
    // The wall stands 1.5 in front of the gate on the negative z side. Its bricks are separate
    // objects so that the wall component can handle them one by one.
    engine::GameObject& wallObject = Part(ctx, "Wall", root, {0, 0, -1.5f});
    auto brickMaterial = engine::Material::Create(engine::ShaderKind::Lit, "brick", ui::Hex("#C8553D"));
    auto brickMesh = engine::Primitives::Box({1.0f, 1.35f, 0.5f});
    // Filled row by row from the bottom, lowest x first, giving 15 bricks that share one mesh and
    // one material.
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
    auto& bar = AddBar(ctx, barObject, 5.0f, 0.35f, "#4ADE80", "#E23B3B");
    // The wall takes over the list of bricks, so the local vector must not be used after this.
    wall.SetParts(std::move(bricks), &bar, engine::AssetReference("vfx_brick"));
    return wall;
}

}  // namespace

engine::PrefabBuilder StatGateBuilder(fendrel::StatId stat, bool walled) {
    // The stat and the flag are captured by value because the returned builder runs after this
    // function has ended.
    return [stat, walled](engine::BuildContext& ctx, engine::GameObject& root) {
        // The box is 6.4 wide, reaching 3.2 to each side and so just past the posts, whose outer
        // faces are at 2.9 + 0.22 = 3.12. In height it runs from -0.5 to 5.5.
        AddTrigger(ctx, root, {kPaneWidth + 1.0f, kPostHeight + 1.0f, 1.0f}, {0, kPostHeight * 0.5f, 0});
        auto& collider = *root.GetComponent<engine::BoxCollider>();

        engine::GameObject& view = ctx.Create("View", &root.GetTransform());
        auto post = engine::Primitives::Cylinder(0.22f, kPostHeight);
        auto white = engine::Material::Create(engine::ShaderKind::Lit, "gate white", ui::Hex("#FFFFFF"));
        // Posts stand at x = -2.9 and 2.9, which leaves the pane's edges at 2.7 clear of them.
        // Both use the same mesh, and the top bar shares their material.
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& p = Part(ctx, "Post", view.GetTransform(),
                                         {side * (kPaneWidth * 0.5f + 0.2f), kPostHeight * 0.5f, 0});
            AddMesh(ctx, p, post, white);
        }
        engine::GameObject& bar = Part(ctx, "TopBar", view.GetTransform(), {0, kPostHeight, 0});
        AddMesh(ctx, bar, engine::Primitives::Box({kPaneWidth + 0.9f, 0.35f, 0.45f}), white);

        // The positive pane takes the stat's colour under a green sign; the negative side is red
        // for pane and sign alike, whatever the stat.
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
        // Null stands for a gate without a wall. The wall is a child of the root, beside the view
        // and not under it, so moving or scaling the view does not carry the wall along.
        parts.wall = walled ? &AddWall(ctx, root.GetTransform()) : nullptr;
        parts.positive = &positive;
        parts.negative = &negative;
        // Goes through the same table as the registration; a stat without a row gets Income's
        // effect.
        parts.pickUpVfx = engine::AssetReference(PickUpVfxKey(stat));
        gate.SetParts(std::move(parts));
        // The template carries its stat with a value of 0, set once the collider and parts are in
        // place.
        gate.SetStat(stat, 0);
    };
}

void BuildWeaponGate(engine::BuildContext& ctx, engine::GameObject& root) {
    constexpr float kWidth = 6.0f;
    constexpr float kHeight = 6.0f;
    AddTrigger(ctx, root, {kWidth, kHeight, 1.0f}, {0, kHeight * 0.5f, 0});

    engine::GameObject& view = ctx.Create("View", &root.GetTransform());
    auto arch = engine::Material::Create(engine::ShaderKind::Lit, "weapon gate", ui::Hex("#4C6EF5"));
    // The posts are 0.5 thick and centred at x = -3 and 3, so their outer faces are at 3.25,
    // exactly where the 6.5 wide beam ends.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& post =
            Part(ctx, "Post", view.GetTransform(), {side * kWidth * 0.5f, kHeight * 0.5f, 0});
        AddMesh(ctx, post, engine::Primitives::Box({0.5f, kHeight, 0.5f}), arch);
    }
    engine::GameObject& beam = Part(ctx, "Beam", view.GetTransform(), {0, kHeight, 0});
    AddMesh(ctx, beam, engine::Primitives::Box({kWidth + 0.5f, 0.6f, 0.6f}), arch);
    // The gate's idle loop: the arch breathes.
    ctx.Add<fendrel::IdleTweenAnimation>(view).SetSettings(
        {fendrel::IdleTweenAnimation::Value::Breathe, 0.04f, 0.7f});

    std::vector<fendrel::WeaponPlatform*> stands;
    // The stands hang under the root, not the view, so the idle loop on the view does not move
    // them. The gate receives them in order of rising x.
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        stands.push_back(&AddStand(ctx, root.GetTransform(), {x, 0, 0}, 0.0f, 1.8f));
    }
    auto& gate = ctx.Add<fendrel::WeaponGate>(root);
    gate.SetCollider(root.GetComponent<engine::BoxCollider>());
    gate.SetPlatforms(std::move(stands));
}

void BuildUpgradePlatform(engine::BuildContext& ctx, engine::GameObject& root) {
    constexpr float kRadius = 4.0f;
    constexpr int kStands = 6;
    // An 8 by 8 box around a dais of radius 4, so its corners reach past the dais. In height it
    // runs from -0.5 to 4.5.
    AddTrigger(ctx, root, {kRadius * 2.0f, 5.0f, kRadius * 2.0f}, {0, 2.0f, 0});

    engine::GameObject& view = ctx.Create("View", &root.GetTransform());
    // Centred 0.3 below the view's origin and 0.6 thick, so the top face lies at height 0, where
    // the columns' feet end.
    engine::GameObject& dais = Part(ctx, "Dais", view.GetTransform(), {0, -0.3f, 0});
    AddMesh(ctx, dais, engine::Primitives::Cylinder(kRadius, 0.6f, 6),
            engine::Material::Create(engine::ShaderKind::Lit, "upgrade dais", ui::Hex("#7C3AED")));
    engine::GameObject& center = Part(ctx, "Center", view.GetTransform(), {0, 1.0f, 0});

    std::vector<fendrel::WeaponPlatform*> stands;
    // All six stands start on the same spot; the formation passed in below gives them their
    // places. With the origin at 1.0 and a base of -1.0, a column spans 0 to 2.2 above the dais.
    for (int i = 0; i < kStands; ++i) {
        // The formation lays the stands out one above the dais; each column reaches down to it.
        stands.push_back(&AddStand(ctx, view.GetTransform(), {0, 1.0f, 0}, -1.0f, 2.2f));
    }

    engine::GameObject& display = Part(ctx, "Display", view.GetTransform(), {0, 7.5f, 4.5f});
    engine::GameObject& barObject = Part(ctx, "Bar", display.GetTransform(), {0, 0, 0});
    auto& bar = AddBar(ctx, barObject, 6.0f, 0.6f, "#FFD23F", "#334155");
    // The prefix is anchored on its right and the number on its left, 0.15 either side of the
    // middle. The gap of 0.3 therefore stays the same when the number grows from 1 to 10, and the
    // prefix does not shift.
    engine::GameObject& prefix = Part(ctx, "Lv", display.GetTransform(), {-0.15f, 1.3f, 0});
    auto& prefixText = AddWorldText(ctx, prefix, 1.8f, "#FFFFFF");
    prefixText.SetAnchor(engine::TextAnchor::MiddleRight);
    prefixText.SetText("Lv");
    engine::GameObject& level = Part(ctx, "Level", display.GetTransform(), {0.15f, 1.3f, 0});
    auto& levelText = AddWorldText(ctx, level, 1.8f, "#FFFFFF");
    levelText.SetAnchor(engine::TextAnchor::MiddleLeft);
    levelText.SetText("1");
    auto& progress = ctx.Add<fendrel::WeaponUpgradeProgressDisplay>(display);
    progress.SetParts(&levelText, &bar);

    // This builder counts on a current engine with its assets service, and on both keys loaded
    // below being in the content; it has no null fallback like the one in art::TryLoad.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    auto& platform = ctx.Add<fendrel::WeaponUpgradePlatform>(root);
    platform.SetCollider(root.GetComponent<engine::BoxCollider>());
    fendrel::WeaponUpgradePlatform::Parts parts;
    parts.view = &view.GetTransform();
    parts.center = &center.GetTransform();
    // Moves the list into the parts, which are then moved into the platform, so neither local may
    // be read afterwards.
    parts.platforms = std::move(stands);
    parts.formation = assets.Load<fendrel::DefinedFormation>("formation_platform6");
    parts.upgradeProgression = assets.Load<fendrel::Progression>("prog_platform");
    parts.upgradeProgressDisplay = &progress;
    parts.upgradeVfx = engine::AssetReference("vfx_upgrade");
    parts.pickUpVfx = engine::AssetReference("vfx_equip");
    platform.SetParts(std::move(parts));
}

void BuildBrickVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    // Uses the same colour as the brick material in AddWall, so the burst matches the wall; change
    // both together.
    BuildBurst(ctx, root, "#C8553D", 12, 0.45f, 5.0f, 0.45f, 0.6f);
}

void BuildUpgradeVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, "#C4A3FF", 20, 0.6f, 3.0f, 0.35f, 0.8f);
}

engine::PrefabBuilder PickUpVfxBuilder(fendrel::StatId stat) {
    return [stat](engine::BuildContext& ctx, engine::GameObject& root) {
        // The colour is looked up when the effect is built, from the row that also tints the
        // gate's positive pane.
        BuildBurst(ctx, root, StatColour(stat), 14, 0.45f, 3.5f, 0.3f, 0.6f);
    };
}

std::string PickUpVfxKey(fendrel::StatId stat) {
    // Turns the table's literal into a string of the caller's own. The effect is registered under
    // this same field, so the two cannot drift apart.
    return LookOf(stat).pickUpVfx;
}

void BuildDamageText(engine::BuildContext& ctx, engine::GameObject& root) {
    // The cast is unchecked: the root must have been created with a RectTransform. The creation
    // function registered along with this builder sees to that, and a root with a plain Transform
    // would be undefined behaviour here.
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    rect.SetSizeDelta({320, 90});
    auto& label = ui::AddText(ctx, rect, "0", 50, ui::Hex(ui::look::kText));
    ctx.Add<fendrel::DamageText>(root).SetLabel(&label);
}

void RegisterLevelObjectPrefabs() {
    // Unlike the templates below, this one brings its own function for creating the root, since
    // BuildDamageText needs a RectTransform there.
    engine::PrefabRegistry::Register(
        "damage_text", &BuildDamageText,
        [](engine::BuildContext& ctx, std::string name, engine::Transform* parent) -> engine::GameObject& {
            return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
        });
    // Each row yields three keys. Damage, for example, gives gate_stat_d, gate_stat_d_wall and
    // vfx_pickup_damage.
    for (const StatLook& look : kStatLooks) {
        engine::PrefabRegistry::Register(std::string("gate_stat_") + look.gateSuffix,
                                         StatGateBuilder(look.stat, false));
        engine::PrefabRegistry::Register(std::string("gate_stat_") + look.gateSuffix + "_wall",
                                         StatGateBuilder(look.stat, true));
        engine::PrefabRegistry::Register(look.pickUpVfx, PickUpVfxBuilder(look.stat));
    }
    engine::PrefabRegistry::Register("gate_weapon", &BuildWeaponGate);
    engine::PrefabRegistry::Register("platform_upgrade", &BuildUpgradePlatform);
    // This key and the next are repeated as asset references in AddWall and BuildUpgradePlatform;
    // renaming one means changing both places.
    engine::PrefabRegistry::Register("vfx_brick", &BuildBrickVfx);
    engine::PrefabRegistry::Register("vfx_upgrade", &BuildUpgradeVfx);
}

}  // namespace content
