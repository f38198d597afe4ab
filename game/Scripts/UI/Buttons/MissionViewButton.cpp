/*
 * Fills a mission tile from its settings and its position relative to the player's progress. It
 * sets icon and numbered title, shows the first reward if there is one, and marks the mission as
 * completed, open or locked.
 */
#include "game/Scripts/UI/Buttons/MissionViewButton.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/LootSystem/LootItem.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

namespace fendrel {

void MissionViewButton::Initialize(const MissionSettings& missionSettings, int missionNumber,
                                   int completedMissionNumber) {
    cardview::SetIcon(_parts.icon.Get(), missionSettings.Icon());
    cardview::SetText(_parts.titleLabel.Get(),
                      missionSettings.Title() + " " + engine::FormatInt(missionNumber));
    const bool hasReward = !missionSettings.Rewards().empty();
    engine::ui::Image* rewardIcon = _parts.rewardIcon.Get();
    engine::ui::Text* rewardLabel = _parts.rewardLabel.Get();
    cardview::Show(rewardIcon != nullptr ? &rewardIcon->GetGameObject() : nullptr, hasReward);
    cardview::Show(rewardLabel != nullptr ? &rewardLabel->GetGameObject() : nullptr, hasReward);
    if (hasReward) {
        // Further rewards are not shown; hasReward guarantees that front() has an entry to return.
        const LootEntry& reward = missionSettings.Rewards().front();
        cardview::SetIcon(rewardIcon, reward.Item != nullptr ? reward.Item->Icon() : nullptr);
        cardview::SetText(rewardLabel, "x" + engine::FormatInt(reward.Amount));
    }
    // The comparison is strict, here and for the alpha below. With completedMissionNumber at 5,
    // mission 4 is marked completed, 5 is opaque without the mark, and 6 is dimmed to LockedAlpha.
    cardview::Show(_parts.completedView.Get(), missionNumber < completedMissionNumber);
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->SetAlpha(missionNumber > completedMissionNumber ? LockedAlpha : 1.0f);
    }
}

}  // namespace fendrel
