#pragma once
#include "engine/core/Event.h"

#include <cstdint>

namespace fendrel {

class ChapterSettings;
class MissionSettings;

// The level, mission and chapter counters of the saved progress, advanced by finished levels, and
// the chapters' settings.
class IChapterManager {
public:
    virtual ~IChapterManager() = default;

    virtual int32_t CurrentGlobalLevelNumber() const = 0;
    virtual int32_t CurrentMissionNumber() const = 0;
    virtual int32_t CurrentChapterNumber() const = 0;
    virtual const ChapterSettings* CurrentChapterSetting() const = 0;

    virtual engine::Event<>& OnLevelChanged() = 0;
    virtual engine::Event<>& OnMissionChanged() = 0;
    virtual engine::Event<>& OnChapterChanged() = 0;

    // After every finished level: the first one only marks the introductory level as passed.
    virtual void IncrementLevel() = 0;
    // After every win: the next mission (a new chapter after the last one), with the run's coins
    // cleared and the game upgrades reset.
    virtual void IncrementMission() = 0;
    virtual void IncrementChapter() = 0;
    virtual void SetLevel(int32_t level) = 0;
    virtual void SetMission(int32_t mission) = 0;
    virtual void SetChapter(int32_t chapter) = 0;

    // The chapter's settings; chapters past the authored ones use the last, below 1 the first.
    // Null only without chapters.
    virtual const ChapterSettings* GetChapterSetting(int32_t chapterNumber) const = 0;
    // The current chapter's mission, clamped to its first and last missions; null without any.
    virtual const MissionSettings* GetMissionSettings(int32_t missionNumber) const = 0;
    // Applies the current mission's sky and recomputes the ambient light from it.
    virtual void UpdateSkybox() = 0;
};

}  // namespace fendrel
