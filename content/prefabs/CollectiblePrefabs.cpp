/*
 * Builds the coin, the gem and the three chest pieces on a common pattern: shapes first, then a
 * trigger on the root, then the game component wired to that trigger, and last the root is
 * switched off. The templates are therefore left inactive, and whoever takes a copy has to
 * activate it. Meshes and materials are function-local statics, created by the first build and
 * shared by the later ones.
 */
#include "content/prefabs/CollectiblePrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

namespace content {
namespace {

using engine::Vector3;

constexpr const char* kGold = "#FFC83D";

// Puts the root on the pickable layer as well as adding the collider, and returns the collider
// because the caller's component needs a pointer to it.
engine::SphereCollider& AddPickableTrigger(engine::BuildContext& ctx, engine::GameObject& root,
                                           float radius) {
    root.SetLayer(fendrel::LayerNames::PickableLayer);
    auto& collider = ctx.Add<engine::SphereCollider>(root);
    collider.SetIsTrigger(true);
    collider.SetRadius(radius);
    return collider;
}

// The common end of the coin and the gem, called once their shapes exist. The flag both chooses
// the inventory item's key and is passed on to the component. Deactivation comes last, after
// everything is wired.
void BuildResource(engine::BuildContext& ctx, engine::GameObject& root, bool gem) {
    auto& collider = AddPickableTrigger(ctx, root, 0.7f);
    auto& item = ctx.Add<fendrel::ResourceItem>(root);
    item.SetCollider(&collider);
    item.SetItem(art::TryLoad<fendrel::InventoryItem>(gem ? "item_gem" : "item_coin"), gem);
    ctx.SetActive(root, false);
}

}  // namespace

void BuildCoin(engine::BuildContext& ctx, engine::GameObject& root) {
    // Pooled by the dozen: every copy shares one mesh and one material.
    static const auto material = art::Lit(kGold);
    static const auto mesh = engine::Primitives::Cylinder(0.45f, 0.12f);
    engine::GameObject& disc = art::Shape(ctx, "Disc", root.GetTransform(), Vector3::Zero(), mesh, material);
    disc.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));  // faces the camera
    BuildResource(ctx, root, false);
}

void BuildGem(engine::BuildContext& ctx, engine::GameObject& root) {
    static const auto material = art::Lit("#3DE0FF");
    static const auto cone = engine::Primitives::Cone(0.35f, 0.4f);
    art::Shape(ctx, "Top", root.GetTransform(), {0, 0.2f, 0}, cone, material);
    // The same cone turned over and moved as far down as the first is moved up, which makes the
    // gem symmetric about its root.
    engine::GameObject& bottom =
        art::Shape(ctx, "Bottom", root.GetTransform(), {0, -0.2f, 0}, cone, material);
    bottom.GetTransform().SetLocalRotation(engine::Quaternion::Euler(180, 0, 0));
    BuildResource(ctx, root, true);
}

// The closure copies the size, so one function yields three independent builders. They share the
// statics inside, since there is only one closure type.
engine::PrefabBuilder ChestPieceBuilder(PieceSize size) {
    return [size](engine::BuildContext& ctx, engine::GameObject& root) {
        static const auto material = art::Lit(kGold);
        // Indexed by the numeric value of PieceSize, so the order must follow the enum: Small is 0
        // and gives 0.3, Large is 2 and gives 0.5.
        static const std::shared_ptr<engine::Mesh> cubes[] = {engine::Primitives::Box(Vector3::One() * 0.3f),
                                                              engine::Primitives::Box(Vector3::One() * 0.4f),
                                                              engine::Primitives::Box(Vector3::One() * 0.5f)};
        art::Shape(ctx, "Cube", root.GetTransform(), Vector3::Zero(), cubes[static_cast<int>(size)],
                   material);
        // One radius serves all the sizes, so a small piece is as easy to pick up as a large one.
        auto& collider = AddPickableTrigger(ctx, root, 0.6f);
        ctx.Add<fendrel::ChestPiece>(root).SetCollider(&collider);
        ctx.SetActive(root, false);
    };
}

void RegisterCollectiblePrefabs() {
    engine::PrefabRegistry::Register("coin", &BuildCoin);
    engine::PrefabRegistry::Register("gem", &BuildGem);
    engine::PrefabRegistry::Register("piece_s", ChestPieceBuilder(PieceSize::Small));
    engine::PrefabRegistry::Register("piece_m", ChestPieceBuilder(PieceSize::Medium));
    engine::PrefabRegistry::Register("piece_l", ChestPieceBuilder(PieceSize::Large));
}

}  // namespace content
