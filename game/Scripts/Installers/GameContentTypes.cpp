/*
 * Fills the two engine registries through which names in JSON content lead to C++ types: one for
 * settings assets, one for components placed on objects. A settings type is passed as a template
 * argument alone, while a component also gets its layout name as a string. The one function keeps
 * no state of its own; its whole effect is the entries it leaves in the registries. A new settings
 * class or component needs its line here or in RegisterMetaGameContentTypes before content can
 * name it.
 */
#include "game/Scripts/Installers/GameContentTypes.h"

#include "engine/assets/Registries.h"
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardManager.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/LootSystem/LootBox.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"
#include "game/Scripts/Game/LootSystem/LootContainer.h"
#include "game/Scripts/Game/LootSystem/LootManager.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Game/StatSystem/StatOperations/AdditionStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatOperations/EqualStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatOperations/MultiplyStatOperation.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Utilities/CalculationOperations/ExponentialScalingOperation.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/CubicProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/LinearProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/QuadraticProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Upgrade.h"
#include "game/Scripts/Utilities/UpgradesSystem/UpgradesInitializer.h"
#include "game/Scripts/Utilities/VFX/ParticleVfx.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

namespace fendrel {

void RegisterGameContentTypes() {
    using engine::ComponentRegistry;
    using engine::SettingsRegistry;

    // Inventory, progressions, upgrades and scaling.
    SettingsRegistry::Register<InventoryItem>();
    SettingsRegistry::Register<SfxSettings>();
    // The curves are registered one by one because JSON picks among them by type name: an asset
    // whose "$type" names the cubic curve depends on that curve's own line, whatever the other two
    // provide.
    SettingsRegistry::Register<LinearProgression>();
    SettingsRegistry::Register<QuadraticProgression>();
    SettingsRegistry::Register<CubicProgression>();
    SettingsRegistry::Register<ExponentialScalingOperation>();
    SettingsRegistry::Register<Upgrade>();
    SettingsRegistry::Register<PoolingSettings>();

    // Stats.
    SettingsRegistry::Register<StatSettings>();
    // Stat operations follow the same rule as the progressions: each is a concrete class, so a new
    // operation needs its own line here.
    SettingsRegistry::Register<AdditionStatOperation>();
    SettingsRegistry::Register<EqualStatOperation>();
    SettingsRegistry::Register<MultiplyStatOperation>();

    // Loot and the daily reward.
    SettingsRegistry::Register<LootBox>();
    SettingsRegistry::Register<LootContainer>();
    SettingsRegistry::Register<RaritySettings>();
    SettingsRegistry::Register<DailyRewardSettings>();

    // The string is what a layout writes to place the component, and the compiler does not tie it
    // to the class name. When a class is renamed, keep the string or change the layouts with it.
    ComponentRegistry::Register<Inventory>("Inventory");
    ComponentRegistry::Register<TransientInventory>("TransientInventory");
    ComponentRegistry::Register<MainPool>("MainPool");
    ComponentRegistry::Register<VfxSpawner>("VfxSpawner");
    ComponentRegistry::Register<ParticleVfx>("ParticleVfx");
    ComponentRegistry::Register<UpgradesInitializer>("UpgradesInitializer");
    ComponentRegistry::Register<LootManager>("LootManager");
    // The loot box itself is a settings asset registered above; its animator is a component, so it
    // belongs in this registry.
    ComponentRegistry::Register<LootBoxAnimator>("LootBoxAnimator");
    ComponentRegistry::Register<DailyRewardManager>("DailyRewardManager");
}

}  // namespace fendrel
