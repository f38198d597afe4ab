/*
 * Passes the progress on to the world bar and prints the level as plain digits; a part left null
 * is skipped without affecting the other.
 */
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"

#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"

#include <string>

namespace fendrel {

void WeaponUpgradeProgressDisplay::UpdateView(float progress, int level) {
    if (_progressBarDisplay != nullptr) {
        _progressBarDisplay->UpdateProgress(progress);
    }
    if (_label != nullptr) {
        _label->SetText(std::to_string(level));
    }
}

}  // namespace fendrel
