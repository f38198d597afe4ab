#pragma once
// The project-wide daily reward. Its state is the saved DailyRewardData, changed in place and
// written at the save service's moments; it never saves by itself. Days end at UTC midnight on the
// injected clock (the system clock when none is bound).
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/Clock.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

class DailyRewardManager final : public engine::Component, public IDailyRewardManager {
public:
    void Construct(ISaveLoadService& saveLoadService, ILootManager& lootManager, engine::IClock* clock);

    // Scene data.
    void SetDailyRewardSettings(const fendrel::DailyRewardSettings* settings) {
        _dailyRewardSettings = settings;
    }

    engine::Event<>& OnUpdate() override { return _onUpdate; }
    int32_t Completed() const override;
    int32_t Claimed() const override;
    std::chrono::system_clock::time_point ResetDateTime() const override;
    const fendrel::DailyRewardSettings* DailyRewardSettings() const override { return _dailyRewardSettings; }

    void Initialize() override;
    void Complete(int value) override;
    int32_t TryClaim() override;
    void UpdateDailyResetTime() override;
    void Reset() override;

private:
    const fendrel::DailyRewardSettings* _dailyRewardSettings = nullptr;
    engine::Event<> _onUpdate;
    DailyRewardData* _dailyRewardData = nullptr;
    TutorialProgressData* _tutorialProgressData = nullptr;
    ILootManager* _lootManager = nullptr;
    const engine::IClock* _clock = nullptr;
    engine::SystemClock _systemClock;

    ENGINE_SETTINGS_FIELDS(DailyRewardManager, _dailyRewardSettings)
};

}  // namespace fendrel
