#pragma once
// The weapon-upgrade platform's world bar and its level number.
#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace fendrel {

class ProgressBarDisplay;

class WeaponUpgradeProgressDisplay final : public engine::Component {
public:
    void SetParts(engine::TextMesh* label, ProgressBarDisplay* progressBarDisplay) {
        _label = label;
        _progressBarDisplay = progressBarDisplay;
    }
    // progress: 0 empty, 1 full.
    void UpdateView(float progress, int level);

private:
    engine::TextMesh* _label = nullptr;
    ProgressBarDisplay* _progressBarDisplay = nullptr;
};

}  // namespace fendrel
