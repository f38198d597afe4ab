#pragma once
// The pause button of the gameplay screen: opens the pause pop-up of the catalogue. The game's
// time scale is left alone, so the level flies on behind the pop-up.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

class PauseButton final : public engine::Component {
public:
    // Scene data.
    void SetParts(engine::ui::Button* button, engine::AssetReference pauseReference) {
        _button = button;
        _pauseReference = std::move(pauseReference);
    }
    engine::ui::Button* GetButton() const { return _button.Get(); }

    void Construct(IUIManager& uiManager) { _uiManager = &uiManager; }

private:
    void Start() override;
    void OnDestroy() override { _click.Unsubscribe(); }

    engine::Ref<engine::ui::Button> _button;
    engine::AssetReference _pauseReference;
    IUIManager* _uiManager = nullptr;
    engine::Subscription _click;
};

}  // namespace fendrel
