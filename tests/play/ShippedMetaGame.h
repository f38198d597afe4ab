/*
 * Builds the main inventory and the skill collection as live components on the shipped assets, for
 * tests that need real data without starting the game. The inventory comes first: opening it
 * registers the content and opens the catalogue that the skills are then loaded from, and the
 * skills take that inventory as an argument. Both keep to the caller's save service, which should
 * outlive them.
 */
#pragma once
// The meta-game services of a fresh save made on the shipped content, as the project context makes
// them: the catalogue opened, the main inventory with its six slots, and the skill collection.
#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/support/ShippedContent.h"

#include <vector>

namespace playtest {

inline fendrel::Inventory& OpenShippedMainInventory(engine::Engine& engine, fendrel::ISaveLoadService& save) {
    content::RegisterAll();
    engine::Assets& assets = engine.Service<engine::Assets>();
    // Must precede the Load calls below, which look the items up in the opened catalogue.
    assets.Open(fendreltest::kShippedContent.string());
    std::vector<fendrel::InventorySlot> slots;
    for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                           "item_card_skill_unlock", "item_card_skill"}) {
        slots.emplace_back(assets.Load<fendrel::InventoryItem>(id));
    }
    auto& inventory = engine::GameObject::Create("Inventory").AddComponent<fendrel::Inventory>();
    inventory.SetInventoryId("main");
    inventory.SetSlots(std::move(slots));
    // The id, the slots and the save service are all in place before Initialize runs.
    inventory.Construct(save);
    inventory.Initialize();
    return inventory;
}

inline fendrel::SkillInitializer& ShippedSkills(engine::Engine& engine, fendrel::ISaveLoadService& save,
                                                fendrel::Inventory& inventory, engine::IRandom& random) {
    // Created inactive, so the container and the services are set before the component is enabled
    // by SetActive.
    engine::GameObject& skillObject = engine::GameObject::Create("Skills", nullptr, false);
    auto& skills = skillObject.AddComponent<fendrel::SkillInitializer>();
    skills.SetSkillsContainer(engine.Service<engine::Assets>().Load<fendrel::SkillsContainer>("skills_main"));
    skills.Construct(save, inventory, &random);
    skillObject.SetActive(true);
    return skills;
}

}  // namespace playtest
