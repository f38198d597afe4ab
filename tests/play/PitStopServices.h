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
#include "tests/play/ShippedMetaGame.h"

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
        inventory = &OpenShippedMainInventory(engine, save);
        skills = &ShippedSkills(engine, save, *inventory, random);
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
