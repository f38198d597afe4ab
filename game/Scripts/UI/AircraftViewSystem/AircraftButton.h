#pragma once
// The home screen's entry to the aircraft screen: its indicator shows while an upgrade is
// affordable. Placed by scene data.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace fendrel {

class IAircraftInitializer;
class IUIManager;

class AircraftButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Text> title{};
        engine::AssetReference aircraftScreenReference{};
        engine::Ref<engine::GameObject> actionIndicator{};
    };
    // Scene data; wires the button.
    void SetParts(Parts parts);

    void Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer);

    void OnClick();

private:
    void OnDestroy() override;
    void UpdateIndicator();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    engine::Subscription _click;
    engine::Subscription _upgraded;
};

// Writes the equipped aircraft's title. Placed by scene data.
class AircraftEquippedDisplay final : public engine::Component {
public:
    // Scene data.
    void SetLabel(engine::ui::Text* label) { _label = label; }

    void UpdateTitle(const std::string& title);

private:
    engine::Ref<engine::ui::Text> _label;
};

}  // namespace fendrel
