/*
 * Tells the engine which settings assets and components the game's content may contain, and which
 * checks that content must pass as a whole. RegisterContentTypes fills three static registries:
 * settings classes by type, components by type and text name, and rules by description and
 * function. The rules in the unnamed namespace are reached through that last registry, so one that
 * is not registered there would never run. Each takes a read-only view of the content and reports
 * through it instead of returning a result, so a single pass can list several failures.
 */
#include "game/Scripts/Installers/ContentTypes.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/AISystem/AiControlSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/ChapterSystem/CompleteMission.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/ChapterSystem/SkyboxMaterial.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardManager.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"
#include "game/Scripts/Game/Environment/LevelLayout.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/InteractableSystem/EnemySettings.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Game/InteractableSystem/LevelObjectRules.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/LootBox.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"
#include "game/Scripts/Game/LootSystem/LootContainer.h"
#include "game/Scripts/Game/LootSystem/LootManager.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillTemplateRule.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/ProjectileSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/StatSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/VfxSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Game/StatSystem/StatController.h"
#include "game/Scripts/Game/StatSystem/StatInitializer.h"
#include "game/Scripts/Game/StatSystem/StatOperations/AdditionStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatOperations/EqualStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatOperations/MultiplyStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Game/WeaponSystem/WeaponInitializer.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Installers/ProductionInstaller.h"
#include "game/Scripts/Installers/ProjectInstaller.h"
#include "game/Scripts/Services/ABTesting/DevPlayerCohortSetting.h"
#include "game/Scripts/Services/AssetManagement/AssetManager.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"
#include "game/Scripts/Services/Offline/OfflineService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Helpers/TextColorPalette.h"
#include "game/Scripts/UI/UIObjectRenderSystem/ObjectRendererSettings.h"
#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"
#include "game/Scripts/Utilities/CalculationOperations/ExponentialScalingOperation.h"
#include "game/Scripts/Utilities/DebugConsole/ConsoleActionsAndVariables.h"
#include "game/Scripts/Utilities/Formations/DefinedFormation.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"
#include "game/Scripts/Utilities/Quality/QualitySetting.h"
#include "game/Scripts/Utilities/SceneBehaviours/TweenInitializer.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/CubicProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/LinearProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/QuadraticProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Upgrade.h"
#include "game/Scripts/Utilities/UpgradesSystem/UpgradesInitializer.h"
#include "game/Scripts/Utilities/VFX/ParticleVfx.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include <map>
#include <string>

namespace fendrel {

namespace {

// Whole-content rules: each reads assets of several kinds, so no single asset's rules can hold it.

// The chapter manager indexes its chapters by the saved chapter number: an empty list has none to
// fall back to.
void ChapterManagersHaveChapters(const engine::ContentView& content) {
    // Chapter managers are components inside layouts, not settings assets, so the rule has to walk
    // the object tree of each layout. A layout without a manager gives an empty list and passes.
    for (const engine::ContentView::Layout& layout : content.Layouts()) {
        std::vector<ChapterManager*> managers;
        layout.root->GetComponentsInChildren(managers, true);
        for (const ChapterManager* manager : managers) {
            if (manager->ChapterCount() == 0) {
                // The message is put together by hand because the failure belongs to an object in
                // a layout file. It names the file, then the object, then the field, which is
                // enough to find the manager when several layouts hold one.
                content.Fail(layout.file + ": " + manager->GetGameObject().Name() +
                             " (ChapterManager): _chapterSettings: holds at least one chapter");
            }
        }
    }
}

// An item that unlocks both an aircraft and a skill would have every card it pays counted twice.
void UnlockCardsAreNotShared(const engine::ContentView& content) {
    // Keyed by the item's address, so two references count as shared when they point at the same
    // item object. The map borrows both pointers and lives for this call alone.
    std::map<const InventoryItem*, const AircraftSettings*> aircraftCards;
    for (const AircraftSettings* aircraft : content.All<AircraftSettings>()) {
        // An aircraft without a card item cannot share one and is left out of the map.
        if (const InventoryItem* card = aircraft->Unlock().CardItem()) {
            // emplace does not overwrite: if two aircraft name the same card, the first stays and
            // is the one quoted in a message. This rule compares aircraft with skills and does not
            // report that pair.
            aircraftCards.emplace(card, aircraft);
        }
    }
    // Runs after the aircraft map is complete, so the result does not depend on the order of the
    // assets. For example, if aircraft A and skill S both unlock with card C, the first loop
    // stores C with A, the lookup for S finds it, and the failure is filed on S.
    for (const SkillSettings* skill : content.All<SkillSettings>()) {
        const InventoryItem* card = skill->Unlock().CardItem();
        // A skill without a card takes the end iterator directly and so passes, with no lookup of
        // a null key. The condition after the semicolon then covers both cases, no card and a card
        // that no aircraft uses.
        if (auto it = card != nullptr ? aircraftCards.find(card) : aircraftCards.end();
            it != aircraftCards.end()) {
            // Filed on the skill, at the path of its card field, while the aircraft appears in the
            // text, so that both ends of the clash can be found from one message.
            content.For(*skill).Fail("_unlock._cardItem", "is not an aircraft's unlock card ('" +
                                                              card->Key() + "' unlocks aircraft '" +
                                                              it->second->Key() + "')");
        }
    }
}

// Slots are bound to saved records by item id: two items of one id share a slot, and the other
// has none.
void ItemIdsAreUnique(const engine::ContentView& content) {
    // Keyed by the id text, not by the asset key, because two differently named assets can carry
    // the same id. The stored item serves to name the earlier holder in a failure.
    std::map<std::string, const InventoryItem*> byId;
    for (const InventoryItem* item : content.All<InventoryItem>()) {
        // emplace inserts only when the id is new; otherwise it returns the entry already there.
        // With items A, B and C all using one id, A is stored, and B and C each fail with A named
        // as the other holder.
        auto [it, added] = byId.emplace(item->Id(), item);
        if (!added) {
            content.For(*item).Fail("_id", "is unique among items ('" + item->Id() + "' is also item '" +
                                               it->second->Key() + "')");
        }
    }
}

// The UI manager loads a view by its class's UIName from the entry listed under that name: the
// entry must be a template whose root carries a view of that very class. Layouts are built by the
// validator, so their root is checked here; a prefab builder's view class is checked by the content
// tests (building them needs the running game's services).
void UIViewsNameViewTemplates(const engine::ContentView& content) {
    for (const UIViewContainer* views : content.All<UIViewContainer>()) {
        // Each pair maps a view name to an asset reference. Entries are judged one by one, so a
        // bad entry does not hide problems in the next.
        for (const auto& pair : views->UIAssetReferences()) {
            // Adds the view's name to the field path, so the failure points at one entry of the
            // map and not at the whole map.
            const std::string field = "_uiAssetReferences." + UINameText(pair.Key);
            const std::string& key = pair.Value.RuntimeKey();
            const engine::CatalogueEntry* entry = content.GetCatalogue().Find(key);
            // The null test comes first, since the kind can be read only from an entry that
            // exists. Both cases fail here: a key missing from the catalogue, and a key that leads
            // to a settings asset, which has no root object to carry a view.
            if (entry == nullptr || entry->kind == engine::AssetKind::Settings) {
                // The ending tells the two cases apart: for a key k it reads "'k' is not in it"
                // when the lookup found nothing, and "'k' is a settings asset" otherwise.
                content.For(*views).Fail(field, "names a view template in the catalogue ('" + key + "' is " +
                                                    (entry == nullptr ? "not in it" : "a settings asset") +
                                                    ")");
                // With no template behind the key, there is no root to test below.
                continue;
            }
            // The catalogue entry does not give access to the built root, so the layout is looked
            // up again by key. When no layout has this key, the loop ends without a failure.
            for (const engine::ContentView::Layout& layout : content.Layouts()) {
                if (layout.key != key) {
                    continue;
                }
                // The name is the map's key, so a template that is a valid view of another class
                // still fails: it would be listed under the wrong name.
                if (!UIViewContainer::IsViewOf(*layout.root, pair.Key)) {
                    content.For(*views).Fail(field, "names a template whose root is a " +
                                                        UINameText(pair.Key) + " ('" + key + "' is not)");
                }
            }
        }
    }
}

}  // namespace

// Fills static registries, so the effect is process-wide and nothing is returned. The order of the
// lines carries no dependency between types, and the groups are there for reading. A class is
// registered by its exact type: a base class does not stand in for its derived ones, which is why
// each progression and each stat operation has a line of its own.
void RegisterContentTypes() {
    using engine::ComponentRegistry;
    using engine::ContentRules;
    using engine::SettingsRegistry;

    // Inventory, progressions, upgrades and scaling.
    SettingsRegistry::Register<InventoryItem>();
    SettingsRegistry::Register<AircraftControlSettings>();
    SettingsRegistry::Register<WeaponSettings>();
    SettingsRegistry::Register<WeaponSettingsContainer>();
    SettingsRegistry::Register<ProjectileSettings>();
    SettingsRegistry::Register<SfxSettings>();
    SettingsRegistry::Register<UIViewContainer>();
    SettingsRegistry::Register<ObjectRendererSettings>();
    // The three progressions are separate asset types, so a new curve class needs its own line
    // beside them.
    SettingsRegistry::Register<LinearProgression>();
    SettingsRegistry::Register<QuadraticProgression>();
    SettingsRegistry::Register<CubicProgression>();
    SettingsRegistry::Register<ExponentialScalingOperation>();
    SettingsRegistry::Register<Upgrade>();
    SettingsRegistry::Register<PoolingSettings>();

    // Stats.
    SettingsRegistry::Register<StatSettings>();
    // As with the progressions, each concrete operation is listed separately.
    SettingsRegistry::Register<AdditionStatOperation>();
    SettingsRegistry::Register<EqualStatOperation>();
    SettingsRegistry::Register<MultiplyStatOperation>();

    // Loot and the daily reward.
    SettingsRegistry::Register<LootBox>();
    SettingsRegistry::Register<LootContainer>();
    SettingsRegistry::Register<RaritySettings>();
    SettingsRegistry::Register<DailyRewardSettings>();

    // Chapters, missions and locks.
    SettingsRegistry::Register<ChapterSettings>();
    SettingsRegistry::Register<MissionSettings>();
    SettingsRegistry::Register<SkyboxMaterial>();
    SettingsRegistry::Register<CompleteMission>();
    SettingsRegistry::Register<LockSettings>();

    // Difficulty of the level objects.
    SettingsRegistry::Register<InteractableModifierSettings>();
    SettingsRegistry::Register<InteractableModifierContainer>();
    SettingsRegistry::Register<DefinedFormation>();
    SettingsRegistry::Register<FinishSettings>();
    SettingsRegistry::Register<EnemySettings>();

    // The levels and their choice.
    SettingsRegistry::Register<EnvironmentContainer>();
    SettingsRegistry::Register<LevelLayout>();
    SettingsRegistry::Register<AiControlSettings>();

    // Device tiers.
    SettingsRegistry::Register<QualitySetting>();

    // Game upgrades, aircraft, skills and their cards.
    SettingsRegistry::Register<GameUpgradeSettings>();
    SettingsRegistry::Register<AircraftSettings>();
    SettingsRegistry::Register<AircraftSettingsContainer>();
    SettingsRegistry::Register<SkillSettings>();
    SettingsRegistry::Register<SkillsContainer>();
    SettingsRegistry::Register<StatSkillUpgrade>();
    SettingsRegistry::Register<ProjectileSkillUpgrade>();
    SettingsRegistry::Register<VfxSkillUpgrade>();
    SettingsRegistry::Register<TextColorPalette>();

    SettingsRegistry::Register<DevPlayerCohortSetting>();

    // Components are registered with an explicit text name, which here equals the class name in
    // each case. The compiler does not tie the two together: renaming a class leaves its string
    // unchanged, and a mistyped string still compiles.
    ComponentRegistry::Register<Inventory>("Inventory");
    ComponentRegistry::Register<TransientInventory>("TransientInventory");
    ComponentRegistry::Register<MainPool>("MainPool");
    ComponentRegistry::Register<TweenInitializer>("TweenInitializer");
    ComponentRegistry::Register<VfxSpawner>("VfxSpawner");
    ComponentRegistry::Register<WeaponInitializer>("WeaponInitializer");
    ComponentRegistry::Register<ParticleVfx>("ParticleVfx");
    ComponentRegistry::Register<UpgradesInitializer>("UpgradesInitializer");
    ComponentRegistry::Register<LootManager>("LootManager");
    ComponentRegistry::Register<LootBoxAnimator>("LootBoxAnimator");
    ComponentRegistry::Register<DailyRewardManager>("DailyRewardManager");
    ComponentRegistry::Register<ChapterManager>("ChapterManager");
    ComponentRegistry::Register<GameUpgradeInitializer>("GameUpgradeInitializer");
    ComponentRegistry::Register<AircraftInitializer>("AircraftInitializer");
    ComponentRegistry::Register<SkillInitializer>("SkillInitializer");
    ComponentRegistry::Register<StatInitializer>("StatInitializer");
    ComponentRegistry::Register<StatController>("StatController");
    ComponentRegistry::Register<ConsoleActionsAndVariables>("ConsoleActionsAndVariables");

    // The project context's own objects.
    ComponentRegistry::Register<ProjectInstaller>("ProjectInstaller");
    ComponentRegistry::Register<ProductionInstaller>("ProductionInstaller");
    ComponentRegistry::Register<AssetManager>("AssetManager");
    ComponentRegistry::Register<CoroutineRunner>("CoroutineRunner");
    ComponentRegistry::Register<OfflineService>("OfflineService");

    // The text labels the rule and the second argument is the function to run. Registering does
    // not run the check; it merely stores it for whoever validates the content. The first four
    // functions are defined above, while the last two come from the included headers of the level
    // object and skill systems.
    ContentRules::Register("chapter managers have chapters", ChapterManagersHaveChapters);
    ContentRules::Register("unlock cards are not shared", UnlockCardsAreNotShared);
    ContentRules::Register("item ids are unique", ItemIdsAreUnique);
    ContentRules::Register("ui views name view templates", UIViewsNameViewTemplates);
    ContentRules::Register("level objects have what they need", CheckLevelObjects);
    ContentRules::Register("skill templates are skills", SkillTemplatesAreSkills);
}

}  // namespace fendrel
