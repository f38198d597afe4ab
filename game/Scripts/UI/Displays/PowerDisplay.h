#pragma once
// "Power: {value}" of the Power stat, refreshed on every upgrade, Power change and stat rebuild.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace fendrel {

class IGameUpgradeInitializer;
class IStatInitializer;

class PowerDisplay final : public engine::Component {
public:
    // Scene data.
    void SetLabel(engine::ui::Text* label) { _label = label; }
    engine::ui::Text* Label() const { return _label.Get(); }

    void Initialize(IGameUpgradeInitializer& gameUpgradeInitializer, IStatInitializer& statInitializer);

private:
    void OnDestroy() override;
    void Refresh();

    engine::Ref<engine::ui::Text> _label;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    engine::Subscription _upgraded;
    engine::Subscription _statChanged;
    engine::Subscription _initialized;
};

}  // namespace fendrel
