#pragma once
// The timing of a loot box model's upgrade and open animations, on unscaled time (it runs while the
// game is paused). Taps during an upgrade lengthen it and speed it up, and each tap is answered at
// once. The engine has no animator: the four animator parameters the model's animation reads
// ("UpgradeMultiplier", "Upgrade", "IsUpgrade", "Open") are kept here for it.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace fendrel {

class LootBoxAnimator final : public engine::Component {
public:
    static constexpr float openTime = 1.75f;

    void PlayUpgrade();
    void PlayOpen();

    engine::Event<> OnUpgradeAnimationComplete;
    engine::Event<> OnOpenAnimationComplete;

    bool IsPlaying() const { return _isPlaying; }
    int32_t Count() const { return _count; }
    float Time() const { return _time; }

    // Animator parameters: the float "UpgradeMultiplier", the bool "IsUpgrade", and how often the
    // "Upgrade" and "Open" triggers were set.
    float UpgradeMultiplier() const { return _upgradeMultiplier; }
    bool IsUpgrade() const { return _isUpgradeParameter; }
    int32_t UpgradeTriggers() const { return _upgradeTriggers; }
    int32_t OpenTriggers() const { return _openTriggers; }

private:
    engine::Routine UpgradeRoutine();
    engine::Routine OpenRoutine();

    bool _isPlaying = false;
    int32_t _count = 1;
    float _time = 0.5f;
    engine::RoutineHandle _upgradeRoutine;

    float _upgradeMultiplier = 1.0f;
    bool _isUpgradeParameter = false;
    int32_t _upgradeTriggers = 0;
    int32_t _openTriggers = 0;
};

}  // namespace fendrel
