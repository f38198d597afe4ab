/*
 * Builds the coin and objective pick-ups and the coin's burst effect, and registers them along
 * with a content rule that checks the pick-ups. Each pick-up builder adds its shapes and its
 * PickUp component, then calls SetUpPickUp for what both share: layer, trigger, effect, sound and
 * the inactive state. kTemplates ties the halves together, since registration takes builder names
 * from it and the rule walks it to check items and templates. The rule reports through
 * content.Fail and changes no content.
 */
#include "content/prefabs/PickUpPrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "content/prefabs/TemplateBuild.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ItemPickUp.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ResourcePickUp.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

constexpr float kScale = 2.5f;  // the collectibles' shapes, large enough to read from the chase camera
constexpr const char* kGold = "#FFC83D";
constexpr const char* kVfxKey = "vfx_pickup_coin";
constexpr const char* kSfxKey = "sfx_pickup";

// The templates the rule checks, with the item each one credits (none for the objective).
struct PickUpTemplate {
    // `key` is looked up in the catalogue, `builder` is the name registered in the PrefabRegistry,
    // and `item` is compared with an InventoryItem's key.
    const char* key;
    const char* builder;
    const char* item;
};
// The order matters: BuildCoinPickUp and RegisterPickUpPrefabs refer to entries by index, coin
// first and objective second.
constexpr PickUpTemplate kTemplates[] = {
    {"tmpl_pickup_coin", "pickup_coin", "item_coin"},
    {"tmpl_pickup_objective", "pickup_objective", nullptr},
};

// Called last by both builders, with `pickUp` already on `root`. The layer and trigger set here
// are what CheckTemplate later demands, so change the two together.
void SetUpPickUp(engine::BuildContext& ctx, engine::GameObject& root, fendrel::PickUp& pickUp, float radius) {
    root.SetLayer(fendrel::LayerNames::PickableLayer);
    auto& trigger = ctx.Add<engine::SphereCollider>(root);
    trigger.SetIsTrigger(true);
    trigger.SetRadius(radius);
    pickUp.SetVfxReference(engine::AssetReference(kVfxKey));
    pickUp.SetPickUpSfx(art::TryLoad<fendrel::SfxSettings>(kSfxKey));
    ctx.SetActive(root, false);
}

std::string Where(const PickUpTemplate& pickUp) {
    return std::string("manifest.json: prefab '") + pickUp.key + "': ";
}

bool HasSlot(const engine::ContentView& content, const fendrel::InventoryItem& item) {
    for (const engine::ContentView::Layout& layout : content.Layouts()) {
        std::vector<fendrel::Inventory*> inventories;
        layout.root->GetComponentsInChildren(inventories, true);
        for (fendrel::Inventory* inventory : inventories) {
            for (const fendrel::InventorySlot& slot : inventory->GetAllSlots()) {
                // Compares addresses, not keys: the slot has to refer to the very item object that
                // the content lists.
                if (slot.InventoryItem() == &item) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Needs a non-null pickUp.item, which the caller ensures. The first item with a matching key
// settles the check, with a failure if no inventory has a slot for it; running out of items means
// the key names none.
void CheckItem(const engine::ContentView& content, const PickUpTemplate& pickUp) {
    for (const fendrel::InventoryItem* item : content.All<fendrel::InventoryItem>()) {
        if (item->Key() == pickUp.item) {
            if (!HasSlot(content, *item)) {
                content.Fail(Where(pickUp) + "_inventoryItem: has a slot in the main inventory ('" +
                             pickUp.item + "' has none)");
            }
            return;
        }
    }
    content.Fail(Where(pickUp) + "_inventoryItem: names an item ('" + pickUp.item + "' is not one)");
}

// The effect's template is not built here: every particle system built takes the next of the
// process's automatic seeds, and a build at load would change the particles of the whole run.
void CheckEffect(const engine::ContentView& content, const PickUpTemplate& pickUp, const std::string& key) {
    const engine::CatalogueEntry* entry = content.GetCatalogue().Find(key);
    std::string why;
    // Null is tested first because the later tests read the entry. `why` stays empty when the key
    // names a prefab with a registered builder, and then nothing is reported.
    if (entry == nullptr || entry->kind != engine::AssetKind::Prefab) {
        why = entry == nullptr ? "not in the catalogue" : "not a prefab";
    } else if (engine::PrefabRegistry::Find(entry->builder) == nullptr) {
        why = "built by the unregistered '" + entry->builder + "'";
    }
    if (!why.empty()) {
        content.Fail(Where(pickUp) + "_vfxReference: names an effect template ('" + key + "' is " + why +
                     ")");
    }
}

// A pick-up is collected by the player's trigger, and must not stop the bullets that fly through it.
void CheckTemplate(const engine::ContentView& content, const PickUpTemplate& pickUp,
                   const engine::CatalogueEntry& entry) {
    std::string why;
    // `prefab` owns the built tree that `root`, `component` and `trigger` point into, so it has to
    // live until the end of the function. `why` carries the reason into the message below.
    const std::unique_ptr<engine::Prefab> prefab = BuildTemplate(entry, why);
    const engine::GameObject* root = prefab != nullptr ? &prefab->Template() : nullptr;
    const fendrel::PickUp* component = root != nullptr ? root->GetComponent<fendrel::PickUp>() : nullptr;
    if (component == nullptr) {
        content.Fail(Where(pickUp) + "is a template whose root is a PickUp" +
                     (why.empty() ? "" : " (" + why + ")"));
        return;
    }
    const engine::Collider* trigger = root->GetComponent<engine::Collider>();
    // The layer has to be the pickable one and also absent from the bullets' hit mask, so adding
    // that layer to kDefaultHitLayers makes this fail even though the pick-up is unchanged.
    if (root->Layer() != fendrel::LayerNames::PickableLayer ||
        engine::LayerMask::Contains(fendrel::Bullet::kDefaultHitLayers, root->Layer()) ||
        trigger == nullptr || !trigger->IsTrigger()) {
        content.Fail(Where(pickUp) + "layer: its root is a trigger on layer " +
                     std::to_string(fendrel::LayerNames::PickableLayer) + " (it is " +
                     (trigger != nullptr && trigger->IsTrigger()
                          ? "one on layer " + std::to_string(root->Layer())
                          : std::string("no trigger")) +
                     ")");
    }
    // The effect is optional: a pick-up without a valid reference passes.
    if (component->VfxReference().RuntimeKeyIsValid()) {
        CheckEffect(content, pickUp, component->VfxReference().RuntimeKey());
    }
}

void PickUpsCanBeCollected(const engine::ContentView& content) {
    for (const PickUpTemplate& pickUp : kTemplates) {
        const engine::CatalogueEntry* entry = content.GetCatalogue().Find(pickUp.key);
        if (entry == nullptr) {
            continue;  // content without pick-ups
        }
        // The objective credits no item, so it goes straight to the template check.
        if (pickUp.item != nullptr) {
            CheckItem(content, pickUp);
        }
        // Building a prefab's tree needs a running engine; without one the template is taken on trust.
        if (entry->kind == engine::AssetKind::Prefab && engine::Engine::TryCurrent() != nullptr) {
            CheckTemplate(content, pickUp, *entry);
        }
    }
}

}  // namespace

// Materials and meshes are static: the first build creates them and later coins share them, so
// altering one in place would alter every coin.
void BuildCoinPickUp(engine::BuildContext& ctx, engine::GameObject& root) {
    static const auto gold = art::Lit(kGold);
    static const auto white = art::Lit("#FFFFFF");
    // With the scale, the coin has a radius of 1.125 and the ring 1.5, which leaves a white rim
    // 0.375 wide around the gold.
    static const auto coin = engine::Primitives::Cylinder(0.45f * kScale, 0.12f * kScale);
    static const auto ring = engine::Primitives::Cylinder(0.6f * kScale, 0.06f * kScale);
    // Both discs face the camera along the pick-up's forward axis; the ring sits just behind the coin.
    engine::GameObject& disc = art::Shape(ctx, "Coin", root.GetTransform(), Vector3::Zero(), coin, gold);
    // The cylinder's axis is y; a quarter turn about x lays it along z, so the flat face points
    // down the track.
    disc.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    engine::GameObject& back = art::Shape(ctx, "Ring", root.GetTransform(), {0, 0, -0.2f}, ring, white);
    back.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto& pickUp = ctx.Add<fendrel::ResourcePickUp>(root);
    pickUp.SetInventoryItem(art::TryLoad<fendrel::InventoryItem>(kTemplates[0].item));
    // The trigger's radius, 1.5, equals the ring's, so the coin is touched where it is seen.
    SetUpPickUp(ctx, root, pickUp, 0.6f * kScale);
}

void BuildObjectivePickUp(engine::BuildContext& ctx, engine::GameObject& root) {
    static const auto material = art::Lit("#3DE0FF");
    static const auto cone = engine::Primitives::Cone(0.35f * kScale, 0.4f * kScale);
    // Two cones 1 u high, centred at y 0.5 and -0.5 with the lower one upside down, meet base to
    // base at y 0 and form a diamond 2 u tall. The trigger's radius of 1.25 reaches a little past
    // its tips.
    art::Shape(ctx, "Top", root.GetTransform(), {0, 0.2f * kScale, 0}, cone, material);
    engine::GameObject& bottom =
        art::Shape(ctx, "Bottom", root.GetTransform(), {0, -0.2f * kScale, 0}, cone, material);
    bottom.GetTransform().SetLocalRotation(engine::Quaternion::Euler(180, 0, 0));
    auto& pickUp = ctx.Add<fendrel::ItemPickUp>(root);
    pickUp.SetIsObjective(true);
    SetUpPickUp(ctx, root, pickUp, 0.5f * kScale);
}

void BuildPickUpCoinVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, kGold, 18, 0.5f, 4.0f, 0.35f, 0.7f);
}

// The effect's builder is registered under kVfxKey, the same text the pick-ups use as their
// effect's catalogue key. CheckEffect fails a pick-up whose effect entry names a builder that
// isn't registered.
void RegisterPickUpPrefabs() {
    engine::PrefabRegistry::Register(kTemplates[0].builder, &BuildCoinPickUp);
    engine::PrefabRegistry::Register(kTemplates[1].builder, &BuildObjectivePickUp);
    engine::PrefabRegistry::Register(kVfxKey, &BuildPickUpCoinVfx);
    engine::ContentRules::Register("pick-ups can be collected", PickUpsCanBeCollected);
}

}  // namespace content
