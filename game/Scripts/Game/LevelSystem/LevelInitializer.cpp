/*
 * Opens the scene behind a curtain and turns the start, win and lose signals into analytics calls.
 * Construct has to run before Awake, which logs an error and subscribes to nothing when the bus is
 * still null. After that, each signal handler asks for the level name afresh and passes it to the
 * analytics service, until OnDestroy drops the subscriptions.
 */
#include "game/Scripts/Game/LevelSystem/LevelInitializer.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Services/Analytics/AnalyticsLevelName.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>

namespace fendrel {

void LevelInitializer::Construct(ISaveLoadService& saveLoadService, IAnalyticsService& analyticsService,
                                 engine::SignalBus& signalBus, IScreenFader& screenFader) {
    _saveLoadService = &saveLoadService;
    _analyticsService = &analyticsService;
    _signalBus = &signalBus;
    _screenFader = &screenFader;
    // These two point into the save service's data instead of copying it, so later reads see
    // current progress. They are valid only as long as that data object stays in place.
    _progressData = &saveLoadService.PersistentData().ProgressData;
    _tutorialProgressData = &saveLoadService.PersistentData().TutorialProgressData;
}

void LevelInitializer::Awake() {
    if (_signalBus == nullptr) {
        engine::Log::Error("Error. LevelInitializer is created before its services were injected");
        return;
    }
    Initialize();
    // Each handler captures this, so the subscriptions are kept as members and must be dropped
    // before the component goes away.
    _started =
        _signalBus->Subscribe<StartLevelSignal>([this](const StartLevelSignal& s) { LevelStarted(s); });
    _lost = _signalBus->Subscribe<LoseLevelSignal>([this](const LoseLevelSignal& s) { LevelLost(s); });
    _won = _signalBus->Subscribe<WinLevelSignal>([this](const WinLevelSignal& s) { LevelWon(s); });
}

void LevelInitializer::Initialize() {
    // The curtain is put up at once so that the hide that follows starts from a covered screen.
    _screenFader->ShowCurtainImmediate();
    _screenFader->HideCurtain();
}

bool LevelInitializer::IsTutorialLevel() const {
    const auto& passed = _tutorialProgressData->PassedTutorialIds;
    // An id that is not in the list means the introduction has not been passed, so an empty list
    // also counts as the tutorial level.
    return std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) == passed.end();
}

std::string LevelInitializer::LevelName() const {
    return AnalyticsLevelName(*_progressData, *_tutorialProgressData);
}

void LevelInitializer::LevelStarted(const StartLevelSignal&) {
    _analyticsService->OnGameStarted(LevelName());
}

void LevelInitializer::LevelWon(const WinLevelSignal&) {
    _analyticsService->OnGameFinished(true, 0, LevelName());
}

void LevelInitializer::LevelLost(const LoseLevelSignal&) {
    // Reported exactly as a win: the publisher's dashboards count a played level as completed.
    _analyticsService->OnGameFinished(true, 0, LevelName());
}

void LevelInitializer::OnDestroy() {
    // A subscription that was never made, or is gone with the bus, removes nothing.
    _started.Unsubscribe();
    _lost.Unsubscribe();
    _won.Unsubscribe();
}

}  // namespace fendrel
