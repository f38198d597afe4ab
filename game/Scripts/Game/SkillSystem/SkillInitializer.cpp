/*
 * Keeps the saved unlock and upgrade progress of skills and draws the offered cards from it.
 * Construct has to come before Awake, which finds the inventory slots, sorts the skills, completes
 * the saved records and then listens to the slots. From there unlock cards arriving in the
 * inventory flow into the record being unlocked, and coin or upgrade card changes are passed on as
 * events. Progress is written straight into the records of the persistent data. Card draws read
 * those records but change only the cards.
 */
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/Scripts/Data/SkillsData/SkillDatas.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <algorithm>
#include <limits>

namespace fendrel {

namespace {

InventorySlot* SlotOf(IInventory& inventory, const InventoryItem* item) {
    return item != nullptr ? inventory.GetInventorySlot(*item) : nullptr;
}

}  // namespace

// The saved records are used in place, so the service's persistent data must outlive this object.
// Without a given random source the engine's default one is used.
void SkillInitializer::Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory,
                                 engine::IRandom* random) {
    _skillDatas = &saveLoadService.PersistentData().SkillDatas;
    _mainInventory = &mainInventory;
    _random = random != nullptr ? random : &engine::DefaultRandom();
}

void SkillInitializer::Awake() {
    if (_skillDatas == nullptr || _mainInventory == nullptr) {
        engine::Log::Error("Error. SkillInitializer is created before its services were injected");
        return;
    }
    if (_skillsContainer == nullptr) {
        engine::Log::Error("Error. SkillInitializer has no SkillsContainer");
        return;
    }
    const std::vector<const SkillSettings*>& skills = _skillsContainer->Skills();
    // One set of items serves every skill: the first skill's.
    if (!skills.empty() && skills.front() != nullptr) {
        const SkillSettings& first = *skills.front();
        _cardUnlockSlot = SlotOf(*_mainInventory, first.Unlock().CardItem());
        _cardUpgradeSlot = SlotOf(*_mainInventory, first.Upgrade().CardItem());
        _coinSlot = SlotOf(*_mainInventory, first.Upgrade().CoinItem());
    }
    _ownerSkills.clear();
    _sortedSkillSettings.clear();
    for (const SkillSettings* skill : skills) {
        if (skill != nullptr) {
            _sortedSkillSettings.push_back(skill);
        }
    }
    std::stable_sort(_sortedSkillSettings.begin(), _sortedSkillSettings.end(),
                     [](const SkillSettings* a, const SkillSettings* b) {
                         return a->Unlock().UnlockOrder() < b->Unlock().UnlockOrder();
                     });
    // The order matters: choosing what to unlock needs the saved records and the id map that the
    // first call fills, and listening starts once both are ready.
    PopulateAircraftData();
    UpdateUnlocking();
    Subscribe();
}

void SkillInitializer::OnDestroy() {
    _cardUnlockChanged.Unsubscribe();
    _cardUpgradeChanged.Unsubscribe();
    _coinChanged.Unsubscribe();
}

void SkillInitializer::PopulateAircraftData() {
    for (const SkillSettings* skill : _skillsContainer->Skills()) {
        if (skill == nullptr) {
            continue;
        }
        // Only skills without a saved record get one, so the defaults here never overwrite saved
        // progress.
        if (GetSkillData(skill->Id()) == nullptr) {
            SkillData& record = _skillDatas->SkillDataList.emplace_back(skill->Id());
            record.IsUnlocking = skill->Unlock().IsUnlockingByDefault();
            record.IsUnlocked = skill->Unlock().IsUnlockedByDefault();
        }
        // On duplicate ids the first authored skill stays, since emplace does not replace.
        _skillSettingsMap.emplace(skill->Id(), skill);
    }
}

void SkillInitializer::Subscribe() {
    if (_coinSlot != nullptr) {
        _coinChanged = _coinSlot->AmountChanged.Subscribe([this](int64_t) { _onUpgrade.Invoke(); });
    }
    if (_cardUpgradeSlot != nullptr) {
        _cardUpgradeChanged =
            _cardUpgradeSlot->AmountChanged.Subscribe([this](int64_t) { _onUpgrade.Invoke(); });
    }
    if (_cardUnlockSlot != nullptr) {
        // Unlock cards never stay in the inventory: each arrival goes to the skill being unlocked.
        _cardUnlockChanged = _cardUnlockSlot->AmountChanged.Subscribe([this](int64_t amount) {
            AddUnlockCards(engine::SaturateCast<int32_t>(amount));
            _cardUnlockSlot->Clear(false);
        });
    }
}

const SkillSettings* SkillInitializer::GetSkillSettings(const std::string& id) const {
    const auto it = _skillSettingsMap.find(id);
    return it != _skillSettingsMap.end() ? it->second : nullptr;
}

// The pointer refers into the saved vector and may dangle once a record is added, so it should not
// be kept.
SkillData* SkillInitializer::GetSkillData(const std::string& id) const {
    if (_skillDatas == nullptr) {
        return nullptr;
    }
    for (SkillData& record : _skillDatas->SkillDataList) {
        if (record.Id == id) {
            return &record;
        }
    }
    return nullptr;
}

// Picks the lowest unlock order among records neither unlocked nor completely locked, with the
// earlier saved record winning a tie. Skills unlocked by default are marked unlocked on the way.
// Listeners are told even when nothing changed.
void SkillInitializer::UpdateUnlocking() {
    if (_skillDatas == nullptr) {
        return;
    }
    SkillData* candidate = nullptr;
    int32_t candidateOrder = 0;
    for (SkillData& record : _skillDatas->SkillDataList) {
        const SkillSettings* settings = GetSkillSettings(record.Id);
        if (settings == nullptr) {
            // A record left by a skill that no longer exists; the skills after it still unlock.
            engine::Log::Error("Error! SkillSettings for {} is Null.", record.Id);
            continue;
        }
        const CardUnlock& unlock = settings->Unlock();
        if (unlock.IsCompletelyLocked()) {
            continue;
        }
        if (unlock.IsUnlockedByDefault()) {
            record.IsUnlocked = true;
        }
        if (record.IsUnlocked) {
            continue;
        }
        if (candidate == nullptr || unlock.UnlockOrder() < candidateOrder) {
            candidate = &record;
            candidateOrder = unlock.UnlockOrder();
        }
    }
    if (candidate != nullptr) {
        candidate->IsUnlocking = true;
    }
    _onUnlock.Invoke();
}

// Credits the whole amount to the first record that is unlocking and not yet unlocked. With a
// requirement of 10 and 8 saved, 5 more make 13 and unlock it; UpdateUnlocking then marks the next
// skill and raises the event, so each path tells listeners once.
void SkillInitializer::AddUnlockCards(int32_t unlockCards) {
    if (_skillDatas != nullptr) {
        for (SkillData& record : _skillDatas->SkillDataList) {
            if (record.IsUnlocked || !record.IsUnlocking) {
                continue;
            }
            const SkillSettings* settings = GetSkillSettings(record.Id);
            if (settings == nullptr) {
                continue;  // a stale record has no requirement to meet
            }
            // Added in 64 bits, as a 32-bit sum could overflow before being clamped.
            record.UnlockCards =
                engine::SaturateCast<int32_t>(static_cast<int64_t>(record.UnlockCards) + unlockCards);
            if (record.UnlockCards < settings->Unlock().CardsRequiredToUnlock()) {
                _onUnlock.Invoke();
                return;
            }
            // Cards beyond the requirement stay counted here; they do not pass to the next skill.
            record.IsUnlocked = true;
            UpdateUnlocking();
            return;
        }
    }
    _onUnlock.Invoke();
}

void SkillInitializer::AddUpgrade(const std::string& id, int32_t level) {
    (void)level;
    if (SkillData* record = GetSkillData(id)) {
        // At the largest integer the level stays put, because adding one would overflow;
        // maxUpgradeLevel is not enforced here.
        if (record->Level < std::numeric_limits<int32_t>::max()) {
            ++record->Level;
        }
    }
    _onUpgrade.Invoke();
}

SkillData* SkillInitializer::GetUnlockedUpgradableSkillData() const {
    if (_skillDatas == nullptr) {
        return nullptr;
    }
    for (SkillData& record : _skillDatas->SkillDataList) {
        if (record.IsUnlocked && record.Level < maxUpgradeLevel) {
            return &record;
        }
    }
    return nullptr;
}

// Needs the two slots found in Awake and answers false without them. A record at level 1 is
// checked against the prices of level 2, and both cards and coins must cover the same skill. The
// level bound is the one GetUnlockedUpgradableSkillData uses.
bool SkillInitializer::HasUpgradableSkill() const {
    if (_skillDatas == nullptr || _cardUpgradeSlot == nullptr || _coinSlot == nullptr) {
        return false;
    }
    for (const SkillData& record : _skillDatas->SkillDataList) {
        if (!record.IsUnlocked || record.Level > maxUpgradeLevel - 1) {
            continue;
        }
        const SkillSettings* settings = GetSkillSettings(record.Id);
        if (settings == nullptr) {
            continue;
        }
        const int32_t next = record.Level + 1;
        const int64_t cards = engine::SaturateCast<int64_t>(settings->Upgrade().GetCardPrice(next));
        const int64_t coins = engine::SaturateCast<int64_t>(settings->Upgrade().GetCoinPrice(next));
        if (_cardUpgradeSlot->CurrentAmount() >= cards && _coinSlot->CurrentAmount() >= coins) {
            return true;
        }
    }
    return false;
}

void SkillInitializer::ApplySelectedSkills(const std::vector<SkillInfo>& skills) {
    // Stored before the event, because listeners such as SkillController read CurrentSkills when
    // it fires.
    _ownerSkills = skills;
    _onSkillUpdated.Invoke();
}

std::optional<SkillInfo> SkillInitializer::GetRandomAvailableSkill(bool ignoreUnlock) {
    (void)ignoreUnlock;
    std::vector<const SkillSettings*> available;
    if (_skillsContainer != nullptr) {
        for (const SkillSettings* skill : _skillsContainer->Skills()) {
            if (skill != nullptr && !skill->Unlock().IsCompletelyLocked()) {
                available.push_back(skill);
            }
        }
    }
    // An empty list would leave the random range without a valid index.
    if (available.empty()) {
        return std::nullopt;
    }
    const int index = _random->Range(0, static_cast<int>(available.size()));
    return SkillInfo(available[static_cast<size_t>(index)]->Id(), 2);
}

std::vector<SkillInfo> SkillInitializer::SelectSkillsForCards(int32_t amount) {
    if (_skillsContainer == nullptr) {
        engine::Log::Error("Error. SkillInitializer has no SkillsContainer to draw cards from");
        return {};
    }
    return DrawCards(_skillsContainer->Skills(), amount);
}

std::vector<SkillInfo> SkillInitializer::SelectRiggedSkillsForCards(
    const std::vector<const SkillSettings*>& skillSettingsArray, int32_t amount) {
    std::vector<SkillInfo> cards = DrawCards(skillSettingsArray, amount);
    // Too few cards from the given skills: one draw from every skill instead, never more.
    if (cards.size() <= 2) {
        return SelectSkillsForCards(amount);
    }
    return cards;
}

// Builds a pool of available skills, pads it to the requested amount, then draws without putting
// back, rolling a level for each card. The result holds exactly `amount` cards, or none when that
// is zero or less or no skill is available.
std::vector<SkillInfo> SkillInitializer::DrawCards(const std::vector<const SkillSettings*>& skills,
                                                   int32_t amount) {
    // A skill drawn twice is one entry drawn twice: both places show its final level.
    std::vector<std::shared_ptr<SkillInfo>> pool;
    for (const SkillSettings* skill : skills) {
        if (skill == nullptr) {
            continue;
        }
        const CardUnlock& unlock = skill->Unlock();
        const SkillData* record = GetSkillData(skill->Id());
        const bool available = !unlock.IsCompletelyLocked() &&
                               (unlock.IsUnlockedByDefault() || (record != nullptr && record->IsUnlocked));
        if (available) {
            pool.push_back(std::make_shared<SkillInfo>(skill->Id(), record != nullptr ? record->Level : 1));
        }
    }
    if (pool.empty()) {
        // Nothing to repeat into the places: no cards rather than a division by zero.
        engine::Log::Error("Error. No skill is available for {} skill cards", amount);
        return {};
    }
    // Padding repeats the entries in order: skills A and B with an amount of 5 give A, B, A, B, A.
    // The pool then holds at least `amount` entries, so each draw below finds one left.
    for (size_t count = 0; pool.size() < static_cast<size_t>(std::max(amount, 0)); ++count) {
        pool.push_back(pool[count % pool.size()]);
    }
    std::vector<std::shared_ptr<SkillInfo>> drawn;
    for (int32_t i = 0; i < amount; ++i) {
        const int index = _random->Range(0, static_cast<int>(pool.size()));
        std::shared_ptr<SkillInfo> entry = pool[static_cast<size_t>(index)];
        // A repeated entry rolls again from the level its first roll left, so it can climb twice.
        TryUpgradeSkillInfo(*entry, maxCardLevel);
        drawn.push_back(entry);
        pool.erase(pool.begin() + index);
    }
    std::vector<SkillInfo> cards;
    cards.reserve(drawn.size());
    for (const auto& entry : drawn) {
        cards.push_back(*entry);
    }
    return cards;
}

float SkillInitializer::LevelChance(int32_t level) {
    return level >= 0 && level < static_cast<int32_t>(_levelChances.size())
               ? _levelChances[static_cast<size_t>(level)]
               : 0.0f;
}

// Rolls a level by weight from the current level up to maxLevel, so a level never drops. If levels
// 1 to 3 weighed 60, 30 and 10, a roll of 70 would pass the first sum of 60 and stop at 90, giving
// level 2. A level above maxLevel is left alone.
void SkillInitializer::TryUpgradeSkillInfo(SkillInfo& info, int32_t maxLevel) {
    const int32_t level = info.Level;
    if (level > maxLevel) {
        return;
    }
    // Levels below the table weigh nothing, so the walk may start at 0 (a hit there keeps the level).
    const int32_t start = std::max(level, 0);
    float total = 0.0f;
    for (int32_t i = start; i <= maxLevel; ++i) {
        total += LevelChance(i);
    }
    const float r = _random->Range(0.0f, total);
    float sum = 0.0f;
    for (int32_t i = start; i <= maxLevel; ++i) {
        sum += LevelChance(i);
        // The sums repeat the additions that made the total, so the last one equals it and a roll
        // of the full total still lands.
        if (r <= sum) {
            info.Level = i == start ? level : i;
            return;
        }
    }
}

}  // namespace fendrel
