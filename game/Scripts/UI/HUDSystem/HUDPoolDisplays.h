#pragma once
// The HUD's displays of the health and energy pools and of the ammunition and speed. Each binds
// through Initialize (dropping what it was bound to first) and stays bound until Deinitialize, a
// new Initialize or its destruction.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/HUDSystem/IHUDInitializer.h"

#include <cstdint>

namespace fendrel {

class IEnergy;
class IHealth;

// The hit points as a slider and a whole number.
class HUDHealthDisplay final : public engine::Component, public IHUDElement {
public:
    void Initialize(IHealth& health);
    void Deinitialize() override;

    // Scene data.
    void SetParts(engine::ui::Slider* slider, engine::ui::Text* label) {
        _slider = slider;
        _label = label;
    }

private:
    void OnDestroy() override { Deinitialize(); }
    void Show();

    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> _label;
    IHealth* _health = nullptr;
    engine::Subscription _hpChanged;
    engine::Subscription _hpEnded;
};

// The energy as a slider and a whole number.
class HUDEnergyDisplay final : public engine::Component, public IHUDElement {
public:
    void Initialize(IEnergy& energy);
    void Deinitialize() override;

    // Scene data.
    void SetParts(engine::ui::Slider* slider, engine::ui::Text* label) {
        _slider = slider;
        _label = label;
    }

private:
    void OnDestroy() override { Deinitialize(); }
    void Show();

    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> _label;
    IEnergy* _energy = nullptr;
    engine::Subscription _energyChanged;
};

// A unit's bar in its team colour, with its hit points in the short currency form.
class HealthDefenceDisplay final : public engine::Component {
public:
    void Initialize(IHealth& health, engine::Color teamColor);
    void Deinitialize();

    // Scene data.
    void SetParts(engine::ui::Text* healthLabel, engine::ui::Slider* slider, engine::ui::Image* sliderImage) {
        _healthLabel = healthLabel;
        _slider = slider;
        _sliderImage = sliderImage;
    }

private:
    void OnDestroy() override { Deinitialize(); }
    void Show();

    engine::Ref<engine::ui::Text> _healthLabel;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Image> _sliderImage;
    IHealth* _health = nullptr;
    engine::Subscription _hpChanged;
    engine::Subscription _hpEnded;
};

// The ammunition count, with a radial reload fill while reloading.
class HUDAmmoDisplay final : public engine::Component, public IHUDElement {
public:
    void Initialize() {}
    void Deinitialize() override {}
    void UpdateAmmo(int32_t ammo, float reload);

    // Scene data.
    void SetParts(engine::ui::Text* timerLabel, engine::ui::Image* icon, engine::ui::Image* reload) {
        _timerLabel = timerLabel;
        _icon = icon;
        _reload = reload;
    }

private:
    engine::Ref<engine::ui::Text> _timerLabel;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Image> _reload;
};

// The speed in miles per hour.
class HUDSpeedDisplay final : public engine::Component {
public:
    static int32_t ConvertToMph(float speedInUnitsPerSecond);
    void UpdateSpeed(float speed);

    // Scene data.
    void SetLabel(engine::ui::Text* label) { _label = label; }

private:
    void Awake() override;

    engine::Ref<engine::ui::Text> _label;
};

}  // namespace fendrel
