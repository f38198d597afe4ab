#pragma once
// One mission of the progress pop-up: its icon, "{title} {number}", its first reward, a completed
// mark for the missions behind the player, and a faded look for those ahead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fendrel {

class MissionSettings;

class MissionViewButton final : public engine::Component {
public:
    static constexpr float LockedAlpha = 0.25f;

    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> titleLabel{};
        engine::Ref<engine::ui::Image> rewardIcon{};
        engine::Ref<engine::ui::Text> rewardLabel{};
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::GameObject> completedView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // A mission without rewards shows none.
    void Initialize(const MissionSettings& missionSettings, int missionNumber, int completedMissionNumber);

private:
    Parts _parts;
};

}  // namespace fendrel
