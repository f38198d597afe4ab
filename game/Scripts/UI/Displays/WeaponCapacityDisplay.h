#pragma once
// The weapon-capacity bar: the capacity the Capacity upgrade has bought (its level and the next,
// the progress toward the next as the slider), or "max" when no level is left. During a level it
// follows the Capacity stat itself; chest pieces fly to its handle.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstdint>

namespace fendrel {

class GameUpgradeSettings;
class IGameUpgradeInitializer;
class IStatInitializer;

class WeaponCapacityDisplay final : public engine::Component {
public:
    // The walk over the capacity levels stops here even when the upgrade allows more.
    static constexpr int32_t MaxSteps = 1000;

    struct Parts {
        engine::Ref<engine::ui::Slider> slider{};
        engine::Ref<engine::ui::Text> currentLevelLabel{};
        engine::Ref<engine::ui::Text> nextLevelLabel{};
        engine::Ref<engine::GameObject> maxLabel{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Initialize(IGameUpgradeInitializer& gameUpgradeInitializer, IStatInitializer& statInitializer);

    engine::ui::RectTransform* Handle() const;
    engine::ui::RectTransform* LayoutRect() const;

    // The capacity levels bought by `value` and what is left toward the next level.
    struct Walk {
        int32_t levels = 0;
        float left = 0.0f;
    };
    static Walk WalkLevels(const GameUpgradeSettings& settings, float value);

private:
    void OnDestroy() override;
    void UpdateView();
    void OnStatChanged(StatId id);
    void Show(int32_t level, float fill);

    Parts _parts;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    const GameUpgradeSettings* _upgradeSettings = nullptr;
    engine::Subscription _upgraded;
    engine::Subscription _statChanged;
};

}  // namespace fendrel
