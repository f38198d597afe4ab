/*
 * Keeps the daily bar, its loot-box previews and the reset countdown in step with the daily reward
 * manager. Initialize draws once and then redraws on each manager update; a tap only asks the
 * manager to claim and draws nothing itself. A redraw places the previews at once and leaves a
 * flag for Update to place them again. When no reward is left to claim the countdown runs, and its
 * ticks call the manager, whose update can lead back into a redraw that stops it.
 */
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"

namespace fendrel {

void DailyRewardProgressDisplay::Awake() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { ClaimReward(); });
    }
}

void DailyRewardProgressDisplay::OnDestroy() {
    _click.Unsubscribe();
    _updated.Unsubscribe();
}

void DailyRewardProgressDisplay::Initialize(IUIManager& uiManager, IDailyRewardManager& dailyRewardManager,
                                            IMessageNotificator& messageNotificator) {
    // The old listener goes first, and the pointers are stored before Redraw, which uses the
    // manager without a null test.
    _updated.Unsubscribe();
    _uiManager = &uiManager;
    _dailyRewardManager = &dailyRewardManager;
    _messageNotificator = &messageNotificator;
    Redraw();
    _updated = dailyRewardManager.OnUpdate().Subscribe([this] { Redraw(); });
}

// Stops the animations only; the subscription to the manager lasts until OnDestroy or the next
// Initialize.
void DailyRewardProgressDisplay::Deinitialize() {
    for (const auto& preview : _parts.dailyRewardPreviews) {
        if (DailyRewardPreview* shown = preview.Get()) {
            shown->KillSequence();
        }
    }
    if (SegmentProgressBar* bar = _parts.segmentProgressBar.Get()) {
        bar->KillTween();
    }
}

void DailyRewardProgressDisplay::Redraw() {
    UpdateProgress();
    UpdateRewards();
}

void DailyRewardProgressDisplay::UpdateProgress() {
    if (SegmentProgressBar* bar = _parts.segmentProgressBar.Get()) {
        bar->UpdateFill(_dailyRewardManager->Completed());
    }
}

void DailyRewardProgressDisplay::UpdateRewards() {
    const int32_t claimed = _dailyRewardManager->Claimed();
    const int32_t completed = _dailyRewardManager->Completed();
    const auto& previews = _parts.dailyRewardPreviews;
    // With no claims, as after a reset, the previews hidden by earlier claims come back at rest;
    // the loop further down starts the earned ones again.
    if (claimed == 0) {
        for (const auto& preview : previews) {
            if (DailyRewardPreview* shown = preview.Get()) {
                shown->GetGameObject().SetActive(true);
                shown->RewardAvailable(false);
            }
        }
    }
    const fendrel::DailyRewardSettings* settings = _parts.dailyRewardSettings;
    const size_t rewards = settings != nullptr ? settings->LootBoxReward().Count() : 0;
    // With three rewards, 0 to 2 claims hide the countdown and 3 show it. Missing settings count
    // as no rewards, so the countdown shows then too.
    if (claimed >= 0 && static_cast<size_t>(claimed) < rewards) {
        StopTimer();
        cardview::Show(_parts.timerLabel.Get() != nullptr ? &_parts.timerLabel->GetGameObject() : nullptr,
                       false);
    } else {
        cardview::Show(_parts.timerLabel.Get() != nullptr ? &_parts.timerLabel->GetGameObject() : nullptr,
                       true);
        StartTimer();
    }
    if (settings == nullptr) {
        return;
    }
    // A screen shown this frame is laid out at its canvas's next pass: place them again then.
    _placePending = true;
    size_t i = 0;
    // Preview i stands for the i-th reward, and the lowest entries count as claimed first. With
    // thresholds 2, 5 and 8, one claim and 5 completed, the first is hidden, the second bounces
    // and the third is placed but still. An empty preview still advances the index, which keeps
    // the pairs aligned.
    for (const auto& reward : settings->LootBoxReward()) {
        if (i >= previews.size()) {
            break;
        }
        DailyRewardPreview* preview = previews[i].Get();
        if (preview != nullptr) {
            if (static_cast<int64_t>(i) < claimed) {
                preview->GetGameObject().SetActive(false);
            } else {
                Place(*preview, reward.Key);
                // RewardAvailable resets only the body, which may be another rectangle than this
                // transform.
                preview->GetTransform().SetLocalScale(engine::Vector3(1, 1, 1));
                if (completed >= reward.Key) {
                    preview->RewardAvailable(true);
                }
            }
        }
        ++i;
    }
}

void DailyRewardProgressDisplay::Place(DailyRewardPreview& preview, int32_t threshold) {
    SegmentProgressBar* bar = _parts.segmentProgressBar.Get();
    engine::ui::RectTransform* content = _parts.rewardsContent.Get();
    if (bar == nullptr || content == nullptr) {
        return;
    }
    // The bar's point is brought into the content's local space because it is set as a local
    // position; this fits previews that are direct children of the content.
    engine::Vector3 at = content->InverseTransformPoint(bar->GetPosition(threshold));
    at.y += PreviewRise;
    preview.GetTransform().SetLocalPosition(at);
}

void DailyRewardProgressDisplay::Update() {
    if (!_placePending || _parts.dailyRewardSettings == nullptr || _dailyRewardManager == nullptr) {
        return;
    }
    // Cleared before the work, so each redraw leads to one more placement. Only positions are set
    // here, and a running bounce goes on.
    _placePending = false;
    const int32_t claimed = _dailyRewardManager->Claimed();
    size_t i = 0;
    for (const auto& reward : _parts.dailyRewardSettings->LootBoxReward()) {
        if (i >= _parts.dailyRewardPreviews.size()) {
            break;
        }
        DailyRewardPreview* preview = _parts.dailyRewardPreviews[i].Get();
        if (preview != nullptr && static_cast<int64_t>(i) >= claimed) {
            Place(*preview, reward.Key);
        }
        ++i;
    }
}

void DailyRewardProgressDisplay::ClaimReward() {
    if (_dailyRewardManager == nullptr) {
        return;
    }
    const int32_t result = _dailyRewardManager->TryClaim();
    // The sign of the result picks the answer: above 0 stays silent, 0 reports nothing to claim,
    // and below 0 reports that all is claimed.
    if (result > 0 || _messageNotificator == nullptr) {
        return;
    }
    _messageNotificator->ShowNotification(result == 0 ? NothingToClaimText : AllClaimedText, 1.0f);
}

// Writes hours, minutes and seconds: 3725 s give 01:02:05. A span of zero or less gives 00:00:00,
// and the hours wrap at 24, so a full day reads 00:00:00 as well.
std::string DailyRewardProgressDisplay::FormatSpan(std::chrono::system_clock::duration span) {
    const int64_t seconds =
        span.count() > 0 ? std::chrono::duration_cast<std::chrono::seconds>(span).count() : 0;
    return engine::FormatD2((seconds / 3600) % 24) + ":" + engine::FormatD2((seconds / 60) % 60) + ":" +
           engine::FormatD2(seconds % 60);
}

void DailyRewardProgressDisplay::StartTimer() {
    // Stopping first keeps a repeated redraw from running two countdowns. An inactive object
    // starts none; a later redraw has to do it.
    StopTimer();
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    _timerCoroutine = StartRoutine(Countdown());
}

void DailyRewardProgressDisplay::StopTimer() {
    if (_timerCoroutine) {
        StopRoutine(_timerCoroutine);
    }
}

void DailyRewardProgressDisplay::TickTimer() {
    // A clock that has been set takes precedence over the system clock.
    const engine::IClock& clock = _clock != nullptr ? *_clock : _systemClock;
    cardview::SetText(_parts.timerLabel.Get(),
                      FormatSpan(_dailyRewardManager->ResetDateTime() - clock.UtcNow()));
    // Past the reset this starts a new day, whose update hides the countdown again.
    _dailyRewardManager->UpdateDailyResetTime();
}

engine::Routine DailyRewardProgressDisplay::Countdown() {
    while (true) {
        // The first tick comes before the first wait, so the label is filled at once. A tick can
        // reach StopTimer through the manager's update, so this routine may be stopped from inside
        // its own step.
        TickTimer();
        co_await engine::WaitForSecondsRealtime{TimerStep};
    }
}

}  // namespace fendrel
