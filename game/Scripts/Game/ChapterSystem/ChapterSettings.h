#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"

#include <vector>

namespace fendrel {

// One chapter: its missions in order. The number of missions is the array's length.
class ChapterSettings final : public engine::SettingsAsset {
public:
    const std::vector<const MissionSettings*>& Missions() const { return _missionSettings; }

    // At least one mission, every entry set.
    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<const MissionSettings*> _missionSettings;
    ENGINE_SETTINGS_FIELDS(ChapterSettings, _missionSettings)
};

}  // namespace fendrel
