/*
 * Turns pool events and pushed values into label texts and slider positions. The health, energy
 * and defence displays subscribe in Initialize, draw once, and then redraw through Show, which
 * reads the pool itself and ignores what the event carries. Ammunition and speed have no
 * subscription and change when UpdateAmmo or UpdateSpeed is called.
 */
#include "game/Scripts/UI/HUDSystem/HUDPoolDisplays.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/Game/EnergySystem/IEnergy.h"
#include "game/Scripts/Game/HealthSystem/IHealth.h"
#include "game/Scripts/UI/HUDSystem/HUDText.h"
#include "game/Scripts/Utilities/CustomExtensions.h"

namespace fendrel {

namespace {

void SetSlider(engine::ui::Slider* slider, float value) {
    if (slider != nullptr) {
        slider->SetValue(value);
    }
}

}  // namespace

void HUDHealthDisplay::Initialize(IHealth& health) {
    Deinitialize();
    _health = &health;
    _hpChanged = health.OnHpChanged().Subscribe([this](IHealth&, const HealthEvent*) { Show(); });
    _hpEnded = health.OnHpEnded().Subscribe([this](IHealth&, const HealthEvent*) { Show(); });
    // The events tell only of later changes, so the present values are drawn here.
    Show();
}

void HUDHealthDisplay::Deinitialize() {
    // Assigning an empty subscription releases the old one, so a second call, as from OnDestroy,
    // does no harm. The pool pointer stays set, but nothing calls Show any more.
    _hpChanged = engine::Subscription();
    _hpEnded = engine::Subscription();
}

void HUDHealthDisplay::Show() {
    if (_health == nullptr) {
        return;
    }
    SetSlider(_slider.Get(), _health->CurrentHealthPercentage());
    hudtext::Buffer buffer;
    // The cut goes toward zero: 99.7 reads 99, and 0.4 reads 0 although the pool is not yet empty.
    // The text points into the local buffer, which has to live until Show returns.
    hudtext::Show(_label.Get(), hudtext::Truncated(buffer, _health->CurrentHp()));
}

void HUDEnergyDisplay::Initialize(IEnergy& energy) {
    Deinitialize();
    _energy = &energy;
    _energyChanged = energy.OnEnergyChanged().Subscribe([this](IEnergy&, const EnergyEvent&) { Show(); });
    Show();
}

void HUDEnergyDisplay::Deinitialize() {
    _energyChanged = engine::Subscription();
}

void HUDEnergyDisplay::Show() {
    if (_energy == nullptr) {
        return;
    }
    SetSlider(_slider.Get(), _energy->CurrentEnergyPercentage());
    hudtext::Buffer buffer;
    hudtext::Show(_label.Get(), hudtext::Truncated(buffer, _energy->CurrentEnergy()));
}

void HealthDefenceDisplay::Initialize(IHealth& health, engine::Color teamColor) {
    Deinitialize();
    _health = &health;
    if (engine::ui::Image* image = _sliderImage.Get()) {
        image->SetColor(teamColor);
    }
    _hpChanged = health.OnHpChanged().Subscribe([this](IHealth&, const HealthEvent*) { Show(); });
    _hpEnded = health.OnHpEnded().Subscribe([this](IHealth&, const HealthEvent*) { Show(); });
    Show();
}

void HealthDefenceDisplay::Deinitialize() {
    _hpChanged = engine::Subscription();
    _hpEnded = engine::Subscription();
}

void HealthDefenceDisplay::Show() {
    if (_health == nullptr) {
        return;
    }
    hudtext::Show(_healthLabel.Get(), CustomExtensions::CurrencyPrettyString(_health->CurrentHp()));
    SetSlider(_slider.Get(), _health->CurrentHealthPercentage());
}

void HUDAmmoDisplay::UpdateAmmo(int32_t ammo, float reload) {
    hudtext::Buffer buffer;
    hudtext::Show(_timerLabel.Get(), hudtext::Integer(buffer, ammo));
    if (engine::ui::Image* image = _reload.Get()) {
        // The fill object is hidden at 0, when no reload is running.
        image->GetGameObject().SetActive(reload > 0.0f);
        image->SetFillAmount(reload);
    }
}

int32_t HUDSpeedDisplay::ConvertToMph(float speedInUnitsPerSecond) {
    // In single precision, in this order, as the speed has always been shown.
    const float mph = speedInUnitsPerSecond * 2.23694f;
    // A speed of 10 gives 22.3694, then 223.694, and the cast cuts that to 223.
    const float tenfold = mph * 10.0f;
    return engine::SaturateCast<int32_t>(tenfold);
}

void HUDSpeedDisplay::Awake() {
    // Replaces the label's scene text until the first UpdateSpeed.
    hudtext::Show(_label.Get(), "0 MPH");
}

void HUDSpeedDisplay::UpdateSpeed(float speed) {
    hudtext::Buffer buffer;
    // An int32_t takes at most 11 characters and the suffix 4, so the 32 of the buffer never cut
    // it.
    hudtext::Show(_label.Get(), hudtext::Integer(buffer, ConvertToMph(speed), " MPH"));
}

}  // namespace fendrel
