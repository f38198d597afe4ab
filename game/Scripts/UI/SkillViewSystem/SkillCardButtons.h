#pragma once
// The skill twins of the aircraft upgrade and unlock buttons and unlock progress.
#include "game/Scripts/Data/SkillsData/SkillData.h"
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"
#include "game/Scripts/UI/CardViewSystem/CardUpgradeButton.h"

namespace fendrel {

class SkillUpgradeButton final : public CardUpgradeButton {};

class SkillUnlockButton final : public CardUnlockButton {};

class SkillUnlockProgress final : public CardUnlockProgress {
public:
    void UpdateProgress(const CardUnlock& cardUnlock, const SkillData& skillData) {
        CardUnlockProgress::UpdateProgress(cardUnlock, skillData.UnlockCards);
    }
};

}  // namespace fendrel
