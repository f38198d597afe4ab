#pragma once
// The project-wide services the pit stop and the roulette reach, made on the shipped content: the
// main inventory on a fresh save, the skill collection with every collectable skill unlocked, and
// the local player's unsaved coins.
#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <memory>
#include <vector>

namespace playtest {

// The project-wide services the shop and the roulette reach, on the shipped content.
struct Services {
    fendreltest::MemorySaveLoadService save;
    uitest::CountingHaptics haptics;
    fendrel::Inventory* inventory = nullptr;
    fendrel::SkillInitializer* skills = nullptr;
    fendrel::TransientInventory* transient = nullptr;
    fendrel::TransientItemSlot* coins = nullptr;
    std::shared_ptr<fendrel::UserInventory> user;
    engine::Random random{3};

    explicit Services(engine::Engine& engine) {
        content::RegisterAll();
        engine::Assets& assets = engine.Service<engine::Assets>();
        assets.Open(fendreltest::kShippedContent.string());
        std::vector<fendrel::InventorySlot> slots;
        for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                               "item_card_skill_unlock", "item_card_skill"}) {
            slots.emplace_back(assets.Load<fendrel::InventoryItem>(id));
        }
        inventory = &engine::GameObject::Create("Inventory").AddComponent<fendrel::Inventory>();
        inventory->SetInventoryId("main");
        inventory->SetSlots(std::move(slots));
        inventory->Construct(save);
        inventory->Initialize();
        engine::GameObject& skillObject = engine::GameObject::Create("Skills", nullptr, false);
        skills = &skillObject.AddComponent<fendrel::SkillInitializer>();
        skills->SetSkillsContainer(assets.Load<fendrel::SkillsContainer>("skills_main"));
        skills->Construct(save, *inventory, &random);
        skillObject.SetActive(true);
        // Every collectable skill unlocked, so the draws offer more than the starting one.
        for (const char* id : {"skill_lodestone", "skill_needle", "skill_spyglass", "skill_gildwing"}) {
            skills->GetSkillData(id)->IsUnlocked = true;
        }
        engine::GameObject& transientObject = engine::GameObject::Create("Transient", nullptr, false);
        transient = &transientObject.AddComponent<fendrel::TransientInventory>();
        transient->Construct(*inventory);
        transientObject.SetActive(true);
        transient->TryGetInventory(fendrel::UserNames::OwnerId(), user);
        coins = &user->GetSlot("item_coin");
    }
};

}  // namespace playtest
