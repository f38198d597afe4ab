#pragma once
// Opens the curtain when the scene starts and reports each level's start and end to analytics
// under the name of the level being played ("tutorial" until the introductory level is passed).
// It listens from its creation step, which comes before the game's start fires the first level on
// a fresh save.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/LevelSystem/ILevelInitializer.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"

#include <string>

namespace fendrel {

struct ProgressData;
struct TutorialProgressData;
struct StartLevelSignal;
struct WinLevelSignal;
struct LoseLevelSignal;

class LevelInitializer final : public engine::Component, public ILevelInitializer {
public:
    void Construct(ISaveLoadService& saveLoadService, IAnalyticsService& analyticsService,
                   engine::SignalBus& signalBus, IScreenFader& screenFader);

    engine::Event<>& OnInitializationComplete() override { return _onInitializationComplete; }
    engine::Event<float>& OnLevelTimerUpdate() override { return _onLevelTimerUpdate; }

    bool IsTutorialLevel() const;
    // Read when a signal arrives, so an end is reported under the counters of the level played.
    std::string LevelName() const;

    void LevelStarted(const StartLevelSignal& signal);
    void LevelWon(const WinLevelSignal& signal);
    void LevelLost(const LoseLevelSignal& signal);

private:
    void Awake() override;
    void OnDestroy() override;
    void Initialize();

    ISaveLoadService* _saveLoadService = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IScreenFader* _screenFader = nullptr;
    const ProgressData* _progressData = nullptr;
    const TutorialProgressData* _tutorialProgressData = nullptr;
    engine::Event<> _onInitializationComplete;
    engine::Event<float> _onLevelTimerUpdate;
    engine::Subscription _started;
    engine::Subscription _won;
    engine::Subscription _lost;
};

}  // namespace fendrel
