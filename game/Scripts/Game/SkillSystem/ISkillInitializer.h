#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/SkillSystem/SkillInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fendrel {

class SkillSettings;
struct SkillData;

// The skill collection: saved unlock and level progress, skill cards drawn by level chances, and
// the skills chosen for the coming run.
class ISkillInitializer {
public:
    virtual ~ISkillInitializer() = default;

    // Unlock progress may have changed.
    virtual engine::Event<>& OnUnlock() = 0;
    // A skill was upgraded, or the coins or upgrade cards changed (affordability may differ).
    virtual engine::Event<>& OnUpgrade() = 0;
    // The skills chosen for the coming run changed.
    virtual engine::Event<>& OnSkillUpdated() = 0;

    // The chosen skills; empty until the first ApplySelectedSkills.
    virtual const std::vector<SkillInfo>& CurrentSkills() const = 0;
    // Every skill by unlock order (ties keep authored order).
    virtual const std::vector<const SkillSettings*>& SkillSettingsList() const = 0;
    // The first skill with the id in authored order; null when none.
    virtual const SkillSettings* GetSkillSettings(const std::string& id) const = 0;
    // The first saved record with the id; null when none.
    virtual SkillData* GetSkillData(const std::string& id) const = 0;
    // `amount` cards drawn from every skill available now, each with a rolled level. Empty (and
    // logged) when no skill is available.
    virtual std::vector<SkillInfo> SelectSkillsForCards(int32_t amount = 3) = 0;
    // The same drawn from the given skills only; when that yields fewer than three cards, one
    // draw from every skill instead.
    virtual std::vector<SkillInfo> SelectRiggedSkillsForCards(
        const std::vector<const SkillSettings*>& skillSettingsArray, int32_t amount = 3) = 0;
    virtual const std::string& SelectedSkillId() const = 0;
    // Marks the next skill to collect unlock cards for.
    virtual void UpdateUnlocking() = 0;
    // The skill's level + 1 (the caller has paid); `level` is not read.
    virtual void AddUpgrade(const std::string& id, int32_t level) = 0;
    // Credits unlock cards to the skill being unlocked.
    virtual void AddUnlockCards(int32_t unlockCards) = 0;
    // The first unlocked record below the top level; null when none.
    virtual SkillData* GetUnlockedUpgradableSkillData() const = 0;
    // Some unlocked skill's next level is affordable now.
    virtual bool HasUpgradableSkill() const = 0;
    virtual void ApplySelectedSkills(const std::vector<SkillInfo>& skills) = 0;
    virtual void SetSelectedSkill(const std::string& skillId) = 0;
    // A uniformly chosen skill that is not completely locked, at level 2; none when every skill is.
    // `ignoreUnlock` is not read: skills still locked are offered too.
    virtual std::optional<SkillInfo> GetRandomAvailableSkill(bool ignoreUnlock) = 0;
};

}  // namespace fendrel
