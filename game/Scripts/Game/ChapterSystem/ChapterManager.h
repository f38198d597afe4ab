#pragma once
// The project-wide chapter manager. It owns the counters of the saved ProgressData (changed in
// place, written at the save service's moments): every finished level raises the level counters,
// every win moves to the next mission, clearing the run's coins and resetting the game upgrades,
// and a chapter's last mission leads into the next chapter. It also sets the current mission's sky.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"

#include <vector>

namespace fendrel {

class IGameUpgradeInitializer;
class ILootManager;
class ISaveLoadService;
struct ProgressData;
struct TutorialProgressData;

class ChapterManager final : public engine::Component, public IChapterManager {
public:
    void Construct(ISaveLoadService& saveLoadService, IGameUpgradeInitializer& gameUpgradeInitializer,
                   ILootManager& lootManager);

    // Scene data, chapter 1 first.
    void SetChapterSettings(std::vector<const ChapterSettings*> chapters) {
        _chapterSettings = std::move(chapters);
    }
    size_t ChapterCount() const { return _chapterSettings.size(); }

    int32_t CurrentGlobalLevelNumber() const override;
    int32_t CurrentMissionNumber() const override;
    int32_t CurrentChapterNumber() const override;
    const ChapterSettings* CurrentChapterSetting() const override;

    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    engine::Event<>& OnMissionChanged() override { return _onMissionChanged; }
    engine::Event<>& OnChapterChanged() override { return _onChapterChanged; }

    void IncrementLevel() override;
    void IncrementMission() override;
    void IncrementChapter() override;
    void SetLevel(int32_t level) override;
    void SetMission(int32_t mission) override;
    void SetChapter(int32_t chapter) override;

    const ChapterSettings* GetChapterSetting(int32_t chapterNumber) const override;
    const MissionSettings* GetMissionSettings(int32_t missionNumber) const override;
    void UpdateSkybox() override;

private:
    void Awake() override;

    bool IsIntroductionPassed() const;
    // The number of missions of the chapter; 0 without chapter settings.
    int32_t MissionCount(int32_t chapterNumber) const;

    std::vector<const ChapterSettings*> _chapterSettings;
    engine::Event<> _onLevelChanged;
    engine::Event<> _onMissionChanged;
    engine::Event<> _onChapterChanged;
    ISaveLoadService* _saveLoadService = nullptr;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    ILootManager* _lootManager = nullptr;
    ProgressData* _progressData = nullptr;
    TutorialProgressData* _tutorialProgressData = nullptr;

    ENGINE_SETTINGS_FIELDS(ChapterManager, _chapterSettings)
};

}  // namespace fendrel
