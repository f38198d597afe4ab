/*
 * Tells whether a feature is locked and words the rule that locks it. Both methods test the rules
 * in one order and must change together, or the text would name a different rule from the one
 * applied. A number of 0 or less leaves its rule unset.
 */
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Data/ProgressData.h"

namespace fendrel {

std::string LockSettings::GetDescription() const {
    if (_lockCompletely) {
        return "Coming Soon!";
    }
    if (_level > 0) {
        return "Unlocked at Lvl " + engine::FormatInt(_level);
    }
    if (_chapter > 0) {
        return "Unlocked at Chapter " + engine::FormatInt(_chapter);
    }
    if (_mission > 0) {
        return "Unlocked at Mission " + engine::FormatInt(_mission);
    }
    return _description;
}

bool LockSettings::IsLocked(const ProgressData& progress) const {
    if (_lockCompletely) {
        return true;
    }
    if (_level > 0) {
        return progress.GlobalLevel < _level;
    }
    if (_chapter > 0) {
        return progress.Chapter < _chapter;
    }
    if (_mission > 0) {
        return progress.Chapter <= 1 && progress.Mission < _mission;
    }
    return false;
}

}  // namespace fendrel
