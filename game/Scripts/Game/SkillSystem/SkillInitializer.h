#pragma once
// The project-wide skill collection. It keeps the saved skill records in step with the authored
// skills (a record is added for every skill that has none), hands every unlock card that reaches
// the inventory to the skill being unlocked, and draws skill cards whose level is rolled by fixed
// chances. The records change in place and are written at the save service's moments; the skills
// chosen for the run and the selected id live only in memory.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class IRandom;
}

namespace fendrel {

class IInventory;
class ISaveLoadService;
class InventorySlot;
struct SkillDatas;

class SkillInitializer final : public engine::Component, public ISkillInitializer {
public:
    // `random` draws the cards; the engine's default generator when none is bound.
    void Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory, engine::IRandom* random);

    // Scene data.
    void SetSkillsContainer(const SkillsContainer* container) { _skillsContainer = container; }

    engine::Event<>& OnUnlock() override { return _onUnlock; }
    engine::Event<>& OnUpgrade() override { return _onUpgrade; }
    engine::Event<>& OnSkillUpdated() override { return _onSkillUpdated; }

    const std::vector<SkillInfo>& CurrentSkills() const override { return _ownerSkills; }
    const std::vector<const SkillSettings*>& SkillSettingsList() const override {
        return _sortedSkillSettings;
    }
    const SkillSettings* GetSkillSettings(const std::string& id) const override;
    SkillData* GetSkillData(const std::string& id) const override;
    std::vector<SkillInfo> SelectSkillsForCards(int32_t amount = 3) override;
    std::vector<SkillInfo> SelectRiggedSkillsForCards(
        const std::vector<const SkillSettings*>& skillSettingsArray, int32_t amount = 3) override;
    const std::string& SelectedSkillId() const override { return _selectedSelectedId; }
    void UpdateUnlocking() override;
    void AddUpgrade(const std::string& id, int32_t level) override;
    void AddUnlockCards(int32_t unlockCards) override;
    SkillData* GetUnlockedUpgradableSkillData() const override;
    bool HasUpgradableSkill() const override;
    void ApplySelectedSkills(const std::vector<SkillInfo>& skills) override;
    void SetSelectedSkill(const std::string& skillId) override { _selectedSelectedId = skillId; }
    std::optional<SkillInfo> GetRandomAvailableSkill(bool ignoreUnlock) override;

private:
    // Skill levels run 1..7; a card's roll reaches at most 6.
    static constexpr int32_t maxUpgradeLevel = 7;
    static constexpr int32_t maxCardLevel = 6;
    // Weight of each level in a card's roll, indexed by level.
    static constexpr std::array<float, 8> _levelChances = {0.0f,  40.0f, 28.0f, 20.0f,
                                                           10.0f, 1.4f,  0.5f,  0.1f};

    void Awake() override;
    void OnDestroy() override;

    // Appends a record for every authored skill that has none, and maps ids to settings.
    void PopulateAircraftData();
    void Subscribe();
    std::vector<SkillInfo> DrawCards(const std::vector<const SkillSettings*>& skills, int32_t amount);
    // Rolls the card's level from its own upward, at most to `maxLevel`.
    void TryUpgradeSkillInfo(SkillInfo& info, int32_t maxLevel);
    static float LevelChance(int32_t level);

    const SkillsContainer* _skillsContainer = nullptr;
    engine::Event<> _onUnlock;
    engine::Event<> _onUpgrade;
    engine::Event<> _onSkillUpdated;
    IInventory* _mainInventory = nullptr;
    SkillDatas* _skillDatas = nullptr;
    engine::IRandom* _random = nullptr;
    std::unordered_map<std::string, const SkillSettings*> _skillSettingsMap;
    std::vector<const SkillSettings*> _sortedSkillSettings;
    std::vector<SkillInfo> _ownerSkills;
    std::string _selectedSelectedId;
    InventorySlot* _cardUnlockSlot = nullptr;
    InventorySlot* _cardUpgradeSlot = nullptr;
    InventorySlot* _coinSlot = nullptr;
    engine::Subscription _cardUnlockChanged;
    engine::Subscription _cardUpgradeChanged;
    engine::Subscription _coinChanged;

    ENGINE_SETTINGS_FIELDS(SkillInitializer, _skillsContainer)
};

}  // namespace fendrel
