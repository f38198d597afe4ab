/*
 * Moves the saved level, mission and chapter counters forward and turns them into settings and a
 * sky. Construct must come before any change: until then the counters read as 1 and the changing
 * methods return without effect. A finished level goes through IncrementLevel and a win through
 * IncrementMission, which calls IncrementChapter when the chapter's missions run out. The counters
 * may run past the authored content, because the settings lookups clamp them.
 */
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Data/TutorialProgressData.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>

namespace fendrel {

void ChapterManager::Construct(ISaveLoadService& saveLoadService,
                               IGameUpgradeInitializer& gameUpgradeInitializer, ILootManager& lootManager) {
    _saveLoadService = &saveLoadService;
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _lootManager = &lootManager;
    // These point into the service's PersistentData, so that object has to stay in place for as
    // long as the manager uses it.
    _progressData = &saveLoadService.PersistentData().ProgressData;
    _tutorialProgressData = &saveLoadService.PersistentData().TutorialProgressData;
}

void ChapterManager::Awake() {
    if (_chapterSettings.empty()) {
        engine::Log::Error("Error. ChapterManager has no chapters");
    }
    UpdateSkybox();
}

int32_t ChapterManager::CurrentGlobalLevelNumber() const {
    return _progressData != nullptr ? _progressData->GlobalLevel : 1;
}

int32_t ChapterManager::CurrentMissionNumber() const {
    return _progressData != nullptr ? _progressData->Mission : 1;
}

int32_t ChapterManager::CurrentChapterNumber() const {
    return _progressData != nullptr ? _progressData->Chapter : 1;
}

const ChapterSettings* ChapterManager::CurrentChapterSetting() const {
    return GetChapterSetting(CurrentChapterNumber());
}

// Dereferences _tutorialProgressData without a check, so callers test _progressData first;
// Construct sets both together.
bool ChapterManager::IsIntroductionPassed() const {
    const std::vector<std::string>& passed = _tutorialProgressData->PassedTutorialIds;
    return std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) != passed.end();
}

void ChapterManager::IncrementLevel() {
    if (_progressData == nullptr) {
        return;
    }
    if (!IsIntroductionPassed()) {
        // The first finished level, won or retried, only marks the introduction as passed.
        _tutorialProgressData->PassedTutorialIds.emplace_back(TutorialsManager::GameplayIntroTutorialId);
        return;
    }
    // The three counters move together before the event, so listeners see them in step. The
    // introduction branch above raises no event.
    ++_progressData->GlobalLevel;
    ++_progressData->ChapterLevel;
    ++_progressData->MissionLevel;
    _onLevelChanged.Invoke();
}

void ChapterManager::IncrementMission() {
    // The id tested here is the one IncrementLevel stores, so the order of the two calls decides
    // whether winning the introduction moves the mission.
    if (_progressData == nullptr || !IsIntroductionPassed()) {
        return;
    }
    _progressData->MissionLevel = 1;
    ++_progressData->Mission;
    _lootManager->ResetCoins();
    // Counted for the chapter still being played, before IncrementChapter can change it. With 3
    // missions, a win on mission 3 makes Mission 4, which wraps to 1 and raises the chapter.
    const int32_t missions = MissionCount(_progressData->Chapter);
    _gameUpgradeInitializer->ResetUpgrades();
    if (_progressData->Mission > missions) {
        _progressData->Mission = 1;
        _progressData->ChapterLevel = 1;
        // Raised before the chapter moves, so mission listeners see mission 1 with the old chapter
        // number; the chapter event follows.
        _onMissionChanged.Invoke();
        IncrementChapter();
        return;
    }
    _onMissionChanged.Invoke();
}

void ChapterManager::IncrementChapter() {
    if (_progressData == nullptr) {
        return;
    }
    // Has no upper bound, since GetChapterSetting repeats the last chapter. Mission is left alone,
    // so a caller that wants mission 1 sets it beforehand.
    ++_progressData->Chapter;
    _onChapterChanged.Invoke();
}

void ChapterManager::SetLevel(int32_t level) {
    if (_progressData == nullptr) {
        return;
    }
    _progressData->GlobalLevel = level;
    _onLevelChanged.Invoke();
}

// Jumps straight to a mission with the same wrap into the next chapter as IncrementMission, but
// without the introduction check, the coin reset or any change to the level counters.
void ChapterManager::SetMission(int32_t mission) {
    if (_progressData == nullptr) {
        return;
    }
    _progressData->Mission = mission;
    _gameUpgradeInitializer->ResetUpgrades();
    if (_progressData->Mission > MissionCount(_progressData->Chapter)) {
        _progressData->Mission = 1;
        UpdateSkybox();
        _onMissionChanged.Invoke();
        IncrementChapter();
        return;
    }
    UpdateSkybox();
    _onMissionChanged.Invoke();
}

void ChapterManager::SetChapter(int32_t chapter) {
    if (_progressData == nullptr) {
        return;
    }
    _progressData->Chapter = chapter;
    _onChapterChanged.Invoke();
}

const ChapterSettings* ChapterManager::GetChapterSetting(int32_t chapterNumber) const {
    if (_chapterSettings.empty()) {
        return nullptr;
    }
    // Past the authored chapters the last one repeats; below 1 (only a debug edit) the first.
    const int64_t last = static_cast<int64_t>(_chapterSettings.size()) - 1;
    // Widened to 64 bits so that subtracting 1 cannot overflow at the lowest int32_t. With 3
    // chapters, number 5 gives index 2 and number 0 gives index 0.
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(chapterNumber) - 1, 0, last);
    return _chapterSettings[static_cast<size_t>(index)];
}

const MissionSettings* ChapterManager::GetMissionSettings(int32_t missionNumber) const {
    const ChapterSettings* chapter = CurrentChapterSetting();
    if (chapter == nullptr || chapter->Missions().empty()) {
        return nullptr;
    }
    const int64_t last = static_cast<int64_t>(chapter->Missions().size()) - 1;
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(missionNumber) - 1, 0, last);
    return chapter->Missions()[static_cast<size_t>(index)];
}

// Uses the same clamping lookup, so a chapter past the authored ones has as many missions as the
// last one and the wrap keeps working there.
int32_t ChapterManager::MissionCount(int32_t chapterNumber) const {
    const ChapterSettings* chapter = GetChapterSetting(chapterNumber);
    if (chapter == nullptr) {
        engine::Log::Error("Error. There are no chapter settings for chapter {}", chapterNumber);
        return 0;
    }
    return static_cast<int32_t>(chapter->Missions().size());
}

void ChapterManager::UpdateSkybox() {
    const MissionSettings* mission = GetMissionSettings(CurrentMissionNumber());
    if (mission == nullptr) {
        engine::Log::Error("Error. There is no mission {} to take the sky from", CurrentMissionNumber());
        return;
    }
    // A mission without a sky clears the skybox, while a missing mission returned above and kept
    // the previous one. The environment update comes second because it has to work from the new
    // sky.
    engine::RenderSettings::SetSkybox(mission->Skybox() != nullptr ? mission->Skybox()->Material() : nullptr);
    engine::DynamicGI::UpdateEnvironment();
}

}  // namespace fendrel
