#pragma once
// Reserves the tween pool once, when the project starts, so that the game's tweens never grow it.
#include "engine/core/Component.h"

#include <cstdint>

namespace fendrel {

class TweenInitializer final : public engine::Component {
public:
    static constexpr int32_t kDefaultTweens = 500;
    static constexpr int32_t kDefaultSequences = 50;

protected:
    void Awake() override;

private:
    int32_t _tweensCapacity = kDefaultTweens;
    int32_t _sequencesCapacity = kDefaultSequences;
};

}  // namespace fendrel
