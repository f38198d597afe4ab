#pragma once
// The daily reward on the home screen: a segment per level finished today, a loot-box preview over
// the segment that earns each box (bouncing once earned, hidden once claimed), the claim button,
// and, once the day's boxes are all claimed, the countdown to the next reset (real time, every
// 0.25 s, on the injected clock).
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardPreview.h"
#include "game/Scripts/UI/Displays/SegmentProgressBar.h"

#include <chrono>
#include <string>
#include <vector>

namespace fendrel {

class DailyRewardSettings;
class IDailyRewardManager;
class IMessageNotificator;
class IUIManager;

class DailyRewardProgressDisplay final : public engine::Component {
public:
    static constexpr float TimerStep = 0.25f;
    static constexpr float PreviewRise = 50.0f;
    static constexpr const char* NothingToClaimText = "Play to get daily reward";
    static constexpr const char* AllClaimedText = "All daily rewards collected!";

    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<SegmentProgressBar> segmentProgressBar{};
        engine::Ref<engine::ui::RectTransform> rewardsContent{};
        std::vector<engine::Ref<DailyRewardPreview>> dailyRewardPreviews;
        const fendrel::DailyRewardSettings* dailyRewardSettings = nullptr;
        engine::Ref<engine::ui::Text> timerLabel{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The wall clock of the countdown (the system's when none is bound).
    void Construct(const engine::IClock* clock) { _clock = clock; }

    void Initialize(IUIManager& uiManager, IDailyRewardManager& dailyRewardManager,
                    IMessageNotificator& messageNotificator);
    void Deinitialize();
    void ClaimReward();

    // "hh:mm:ss" of the time left, with the hours within the day (a span of 1 day 2 h shows 02).
    static std::string FormatSpan(std::chrono::system_clock::duration span);
    bool IsCountingDown() const { return static_cast<bool>(_timerCoroutine); }

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Redraw();
    void Place(DailyRewardPreview& preview, int32_t threshold);
    void UpdateProgress();
    void UpdateRewards();
    void StartTimer();
    void StopTimer();
    void TickTimer();
    engine::Routine Countdown();

    Parts _parts;
    const engine::IClock* _clock = nullptr;
    engine::SystemClock _systemClock;
    IUIManager* _uiManager = nullptr;
    IDailyRewardManager* _dailyRewardManager = nullptr;
    IMessageNotificator* _messageNotificator = nullptr;
    engine::Subscription _click;
    engine::Subscription _updated;
    engine::RoutineHandle _timerCoroutine;
    bool _placePending = false;
};

}  // namespace fendrel
