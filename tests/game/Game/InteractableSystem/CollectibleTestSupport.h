/*
 * Lets a test lend a collectible or an enemy and read afterwards what it did. A spawn on
 * PoolEnvironment takes a copy of a template from the pool, initialises it with the fixture's
 * fakes, activates it, notes it in a public list and only then runs the caller's callback. Credits
 * can be read from the slots of TwoSlotInventory and the tally of TallyLootManager.
 * PooledLevelFixture owns these parts and sets the templates that the spawns dereference, except
 * the enemy's, which a derived fixture must set before its first enemy. Until ShowGameplayScreen
 * is called, a launched item has no counter to fly to and is credited at once.
 */
#pragma once
// A level's pooled pieces for tests: a fake environment spawner that lends coins, gems, capacity
// pieces and enemies from a real MainPool, initialised as the level's spawner does, and a UI
// manager that may hold a gameplay screen with the three counters.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Support/ScreenUIManager.h"

#include <map>
#include <vector>

namespace fendreltest {

// The run's tally, with the coin multiplier a test sets.
class TallyLootManager final : public fendrel::ILootManager {
public:
    // Both events are the same object, so raising one would reach the listeners of the other too.
    engine::Event<>& OnRequireLootBox() override { return _event; }
    engine::Event<>& OnRequireLootItem() override { return _event; }
    const fendrel::RaritySettings* RaritySettings() const override { return nullptr; }
    const fendrel::LootEntry* CurrentLootBox() const override { return nullptr; }
    const std::vector<fendrel::LootEntry>& CurrentLootItemEntries() const override { return _entries; }
    std::vector<fendrel::LootEntry> CurrentLootBoxEntries() const override { return {}; }
    std::vector<fendrel::LootEntry> CurrentTempLootEntries() const override { return {}; }
    void AddBox(fendrel::Rarity) override {}
    void AddBox(const fendrel::LootBox*, fendrel::Rarity) override {}
    void AddItems(std::vector<fendrel::LootEntry>) override {}
    void UpgradeCurrentLootBox(float) override {}
    void OpenCurrentLootBox() override {}
    void RequireLootBoxDisplay() override {}
    void RequireLootItemDisplay() override {}
    // An item not seen before starts at 0 and amounts add up, so 5 and then 3 read as 8. The other
    // add methods drop their arguments.
    void AddTempLootItem(const fendrel::LootItem* item, int32_t amount) override { tally[item] += amount; }
    void AddInventoryItem(const fendrel::InventoryItem*, int32_t) override {}
    void AddLootItem(const fendrel::LootItem*, int32_t) override {}
    void ClearTempLootItems() override {}
    float GetCoinProgressMultiplier() const override { return coinMultiplier; }
    void ResetCoins() override {}

    float coinMultiplier = 1.0f;
    std::map<const fendrel::LootItem*, int64_t> tally;

private:
    engine::Event<> _event;
    std::vector<fendrel::LootEntry> _entries;
};

// A main inventory of a coin slot and a gem slot.
class TwoSlotInventory final : public fendrel::IInventory {
public:
    // Each slot points at an item member of this object, so the inventory has to stay where it was
    // built: the slots of a copy would still point at the original's items.
    TwoSlotInventory() {
        slots.emplace_back(&coin);
        slots.emplace_back(&gem);
    }
    bool AddItem(const fendrel::ItemTransfer&) override { return false; }
    // Finds the slot by the item's address, not by its contents. The result points into the vector
    // and stays valid as long as the vector does not grow. The card gets null, which lets a test
    // cover an item that has no slot.
    fendrel::InventorySlot* GetInventorySlot(const fendrel::InventoryItem& item) override {
        for (fendrel::InventorySlot& slot : slots) {
            if (slot.InventoryItem() == &item) {
                return &slot;
            }
        }
        return nullptr;
    }
    void ClearInventory() override {}
    bool CanFit(const fendrel::ItemTransfer&) override { return true; }
    std::vector<fendrel::InventorySlot>& GetAllSlots() override { return slots; }
    bool IsEmpty() const override { return false; }
    void Initialize() override {}

    fendrel::InventoryItem coin;
    fendrel::InventoryItem gem;
    fendrel::InventoryItem card;  // an item without a slot
    std::vector<fendrel::InventorySlot> slots;
};

// The camera of the fixture: the rig sits at the origin and sees nothing move.
class RigCamera final : public content_test::FollowingCameraStub {
public:
    // Independent of the camera below: moving that camera's object does not change this position.
    engine::Vector3 Position() const override { return position; }
    engine::Camera* MainCamera() const override { return camera; }
    engine::Vector3 position;
    // Stays null until a test puts a real camera in.
    engine::Camera* camera = nullptr;
};

// Lends the level's pooled pieces as the level's spawner does: from the pool, initialised, active,
// then handed to the caller's callback.
class PoolEnvironment final : public fendrel::IEnvironmentSpawner {
public:
    // Keeps references to its arguments, which must therefore outlive the spawner.
    PoolEnvironment(fendrel::MainPool& pool, fendrel::IUIManager& ui, fendrel::IFollowingCamera& camera,
                    fendrel::IStatInitializer& stats, fendrel::IInventory& inventory,
                    fendrel::ILootManager& loot, fendrel::IHapticsService& haptics)
        : _pool(pool),
          _ui(ui),
          _camera(camera),
          _stats(stats),
          _inventory(inventory),
          _loot(loot),
          _haptics(haptics) {}

    fendrel::Environment* CurrentEnvironment() const override { return nullptr; }
    engine::Task<> Spawn() override { co_return; }
    // Lends a copy of pieceTemplate whatever the reference names; the key is only noted, so that a
    // test can see which piece was asked for. The body has no co_await, so nothing suspends it
    // between the pool and the callback.
    engine::Task<fendrel::ChestPiece*> SpawnChestPiece(
        engine::AssetReference reference, engine::Vector3 position, engine::Quaternion rotation,
        std::function<void(fendrel::ChestPiece&)> onCreated) override {
        pieceKeys.push_back(reference.RuntimeKey());
        fendrel::ChestPiece* piece = _pool.GetComponent(*pieceTemplate, position, rotation, nullptr);
        // Comes before SetActive, so code that runs on activation already finds its dependencies.
        piece->Initialize(&_camera, &_ui, &_pool, &_stats, &_haptics);
        piece->GetGameObject().SetActive(true);
        pieces.push_back(piece);
        if (onCreated) {
            onCreated(*piece);
        }
        co_return piece;
    }
    engine::Task<fendrel::ResourceItem*> SpawnCoin(
        engine::Vector3 position, engine::Quaternion rotation,
        std::function<void(fendrel::ResourceItem&)> onCreated) override {
        // onCreated is a by-value parameter and so lives in the coroutine's frame, which lets Lend
        // take it by reference.
        co_return Lend(*coinTemplate, position, rotation, onCreated, coins);
    }
    engine::Task<fendrel::ResourceItem*> SpawnGem(
        engine::Vector3 position, engine::Quaternion rotation,
        std::function<void(fendrel::ResourceItem&)> onCreated) override {
        co_return Lend(*gemTemplate, position, rotation, onCreated, gems);
    }
    engine::Task<fendrel::Enemy*> SpawnEnemy(engine::Vector3 position, engine::Quaternion rotation,
                                             fendrel::EnemyCreated onCreated) override {
        fendrel::Enemy* enemy = _pool.GetComponent(*enemyTemplate, position, rotation, nullptr);
        // The enemy gets this spawner itself, so the coins and gems it pays out end up in the
        // lists here and can be counted. vfx and damageText are passed as they stand now; setting
        // them later does not go through this call again.
        enemy->Initialize(this, vfx, &_stats, &_pool, &_haptics, damageText);
        enemy->GetGameObject().SetActive(true);
        enemies.push_back(enemy);
        if (onCreated) {
            onCreated(*enemy);
        }
        co_return enemy;
    }
    engine::Vector2 GetFinishRange(int mission) const override {
        // missions is mutable because this method is const. Each query is noted, and the answer is
        // the same range for every mission.
        missions.push_back(mission);
        return finishRange;
    }
    float GetWeaponMultiplier() const override { return 1.0f; }
    float GetCapacityMultiplier() const override { return capacityMultiplier; }
    float GetStatMultiplier() const override { return 1.0f; }

    fendrel::ResourceItem* coinTemplate = nullptr;
    fendrel::ResourceItem* gemTemplate = nullptr;
    fendrel::ChestPiece* pieceTemplate = nullptr;
    fendrel::Enemy* enemyTemplate = nullptr;
    fendrel::IVfxSpawner* vfx = nullptr;
    fendrel::IDamageTextSpawner* damageText = nullptr;
    float capacityMultiplier = 1.0f;
    engine::Vector2 finishRange{10.0f, 1000.0f};
    mutable std::vector<int> missions;
    // The lists do not own their objects. One that went back to the pool and is lent again appears
    // twice, so a size counts spawns, not objects.
    std::vector<fendrel::ResourceItem*> coins;
    std::vector<fendrel::ResourceItem*> gems;
    std::vector<fendrel::ChestPiece*> pieces;
    std::vector<std::string> pieceKeys;
    std::vector<fendrel::Enemy*> enemies;

private:
    fendrel::ResourceItem* Lend(fendrel::ResourceItem& original, engine::Vector3 position,
                                engine::Quaternion rotation,
                                const std::function<void(fendrel::ResourceItem&)>& onCreated,
                                std::vector<fendrel::ResourceItem*>& lent) {
        fendrel::ResourceItem* item = _pool.GetComponent(original, position, rotation, nullptr);
        item->Initialize(&_camera, &_ui, &_pool, &_stats, &_inventory, &_haptics, &_loot);
        item->GetGameObject().SetActive(true);
        lent.push_back(item);
        if (onCreated) {
            // Comes last, because the callback may launch the item: without a gameplay screen that
            // credits it and sends it back to the pool, so the item returned below may already be
            // inactive.
            onCreated(*item);
        }
        return item;
    }

    fendrel::MainPool& _pool;
    fendrel::IUIManager& _ui;
    fendrel::IFollowingCamera& _camera;
    fendrel::IStatInitializer& _stats;
    fendrel::IInventory& _inventory;
    fendrel::ILootManager& _loot;
    fendrel::IHapticsService& _haptics;
};

// The pieces' templates: a trigger and the component, as the shipped templates have them.
inline engine::PrefabBuilder TestResourceBuilder(const fendrel::InventoryItem* item, bool gem) {
    // Captures the item's address, so the item must outlive the prefab and the copies made from
    // it.
    return [item, gem](engine::BuildContext& ctx, engine::GameObject& root) {
        auto& collider = ctx.Add<engine::SphereCollider>(root);
        collider.SetIsTrigger(true);
        auto& resource = ctx.Add<fendrel::ResourceItem>(root);
        resource.SetCollider(&collider);
        resource.SetItem(item, gem);
    };
}

// Needs no captures, unlike the resource builder: a piece is given no inventory item, and its
// amount arrives with Action.
inline void BuildTestPiece(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& collider = ctx.Add<engine::SphereCollider>(root);
    collider.SetIsTrigger(true);
    ctx.Add<fendrel::ChestPiece>(root).SetCollider(&collider);
}

// A level fixture whose spawner lends from a real pool.
class PooledLevelFixture : public LevelFixture {
protected:
    PooledLevelFixture() {
        container.Bind<fendrel::IPool>().FromInstance(pool);
        // The pool's object was created inactive and is switched on only after this, so the pool
        // is never active without its dependencies.
        pool.Construct(container);
        poolObject.SetActive(true);
        spawner.coinTemplate = coinPrefab.Template().GetComponent<fendrel::ResourceItem>();
        spawner.gemTemplate = gemPrefab.Template().GetComponent<fendrel::ResourceItem>();
        spawner.pieceTemplate = piecePrefab.Template().GetComponent<fendrel::ChestPiece>();
        spawner.vfx = &vfx;
        spawner.damageText = &damageText;
    }

    // Puts the gameplay screen up, its counters at screen points.
    CounterScreen& ShowGameplayScreen() {
        engine::GameObject& go = engine::GameObject::Create("Gameplay");
        CounterScreen& screen = go.AddComponent<CounterScreen>();
        for (auto [counter, x] : {std::pair{fendrel::GameplayCounter::Coins, 100.0f},
                                  std::pair{fendrel::GameplayCounter::Gems, 300.0f},
                                  std::pair{fendrel::GameplayCounter::Capacity, 500.0f}}) {
            engine::GameObject& rect = engine::GameObject::CreateWith<engine::ui::RectTransform>("Counter");
            rect.GetTransform().SetPosition({x, 1800.0f, 0.0f});
            // The downcast holds because CreateWith made this object with a RectTransform as its
            // transform.
            screen.counters[counter] = static_cast<engine::ui::RectTransform*>(&rect.GetTransform());
        }
        // From here on a launched item flies to its counter instead of being credited on the spot.
        ui.screen = &screen;
        return screen;
    }

    // Declaration order matters: the prefabs take addresses inside inventory, and the spawner
    // takes references to members above it, so inventory stands ahead of the prefabs and the
    // spawner comes last.
    engine::Container container;
    engine::GameObject& poolObject = engine::GameObject::Create("MainPool", nullptr, false);
    fendrel::MainPool& pool = poolObject.AddComponent<fendrel::MainPool>();
    ScreenUIManager ui;
    RigCamera camera;
    TwoSlotInventory inventory;
    engine::Prefab coinPrefab{"Coin", TestResourceBuilder(&inventory.coin, false)};
    engine::Prefab gemPrefab{"Gem", TestResourceBuilder(&inventory.gem, true)};
    engine::Prefab piecePrefab{"Piece", &BuildTestPiece};
    TallyLootManager loot;
    PoolEnvironment spawner{pool, ui, camera, stats, inventory, loot, haptics};
};

}  // namespace fendreltest
