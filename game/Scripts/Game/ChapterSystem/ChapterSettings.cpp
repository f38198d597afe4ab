/*
 * Reports an empty mission list and each null entry, because ChapterManager picks missions by
 * position and does not skip gaps.
 */
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"

namespace fendrel {

void ChapterSettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_missionSettings.empty(), "_missionSettings", "holds at least one mission");
    for (const MissionSettings* mission : _missionSettings) {
        context.Require(mission != nullptr, "_missionSettings", "every entry is set");
    }
}

}  // namespace fendrel
