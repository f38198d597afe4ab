/*
 * Adds the meta-game's share of content types to the same two registries that
 * RegisterGameContentTypes fills. Neither function calls the other, so the full set is there only
 * after both have run. The split cuts across some systems: StatSettings and the stat operations
 * are registered by the other function, while StatInitializer and StatController are registered
 * here. Data assets go to SettingsRegistry and parts of objects to ComponentRegistry, and no type
 * here goes to both.
 */
#include "game/Scripts/Installers/MetaGameContentTypes.h"

#include "engine/assets/Registries.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/ChapterSystem/CompleteMission.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/ChapterSystem/SkyboxMaterial.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/ProjectileSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/StatSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/VfxSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Game/StatSystem/StatController.h"
#include "game/Scripts/Game/StatSystem/StatInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Helpers/TextColorPalette.h"
#include "game/Scripts/UI/UIObjectRenderSystem/ObjectRendererSettings.h"
#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

namespace fendrel {

void RegisterMetaGameContentTypes() {
    using engine::ComponentRegistry;
    using engine::SettingsRegistry;

    // Chapters, missions and locks.
    SettingsRegistry::Register<ChapterSettings>();
    SettingsRegistry::Register<MissionSettings>();
    SettingsRegistry::Register<SkyboxMaterial>();
    SettingsRegistry::Register<CompleteMission>();
    SettingsRegistry::Register<LockSettings>();

    // Game upgrades, aircraft, skills and their cards.
    SettingsRegistry::Register<GameUpgradeSettings>();
    SettingsRegistry::Register<AircraftSettings>();
    // The container and the single aircraft's settings are separate asset types, each with its own
    // line; SkillSettings and SkillsContainer are paired in the same way.
    SettingsRegistry::Register<AircraftSettingsContainer>();
    SettingsRegistry::Register<SkillSettings>();
    SettingsRegistry::Register<SkillsContainer>();
    // Each kind of skill upgrade is a class that JSON selects by name, so a fourth kind would need
    // a fourth line here.
    SettingsRegistry::Register<StatSkillUpgrade>();
    SettingsRegistry::Register<ProjectileSkillUpgrade>();
    SettingsRegistry::Register<VfxSkillUpgrade>();
    // This type and the next two come from the UI code, but they are read as settings assets like
    // the rest.
    SettingsRegistry::Register<TextColorPalette>();
    SettingsRegistry::Register<UIViewContainer>();
    SettingsRegistry::Register<ObjectRendererSettings>();

    // Each string here equals its class name, but it is the string that layouts depend on, so it
    // has to stay the same when a class is renamed.
    ComponentRegistry::Register<ChapterManager>("ChapterManager");
    ComponentRegistry::Register<GameUpgradeInitializer>("GameUpgradeInitializer");
    ComponentRegistry::Register<AircraftInitializer>("AircraftInitializer");
    ComponentRegistry::Register<SkillInitializer>("SkillInitializer");
    // The two stat components are registered separately, so a layout can place either one without
    // the other.
    ComponentRegistry::Register<StatInitializer>("StatInitializer");
    ComponentRegistry::Register<StatController>("StatController");
}

}  // namespace fendrel
