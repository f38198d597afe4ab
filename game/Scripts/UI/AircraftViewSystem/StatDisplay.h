#pragma once
// One stat row of the aircraft details: the stat's rating at the current level (its base plus the
// values of every level so far, a rating rather than the in-flight number), the next level's gain,
// and two bars against the stat's maximum.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstdint>

namespace fendrel {

class AircraftCardUpgrade;
class StatSettings;

class StatDisplay final : public engine::Component {
public:
    // From this level on the next level's gain is not previewed.
    static constexpr int32_t LastPreviewedLevel = 10;

    struct Parts {
        const StatSettings* statSettings = nullptr;
        engine::Ref<engine::ui::Text> title{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> value{};
        engine::Ref<engine::ui::Text> upgradeValue{};
        engine::Ref<engine::ui::Slider> slider{};
        engine::Ref<engine::ui::Slider> nextSlider{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    StatId Id() const;

    void UpdateStat(const AircraftCardUpgrade& upgrade, int32_t currentLevel, bool isUnlocked);

private:
    Parts _parts;
};

}  // namespace fendrel
