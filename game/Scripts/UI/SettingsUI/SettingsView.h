#pragma once
// The sound and music sliders and the vibration and inverted-control switches, writing straight
// into the saved settings: the mixer and the haptics gate follow at once, the file at the next save.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Data/SettingsData.h"
#include "game/Scripts/UI/Helpers/ToggleSwitch.h"

namespace fendrel {

class AudioSettingsChanger;
class IHapticsService;

class SettingsView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Slider> soundSlider{};
        engine::Ref<engine::ui::Slider> musicSlider{};
        engine::Ref<ToggleSwitch> vibrationToggle{};
        engine::Ref<ToggleSwitch> inverseToggle{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Shows the settings (the switches without their animation or event).
    void Initialize(SettingsData* settingsData, IHapticsService& hapticsService,
                    AudioSettingsChanger& audioSettingsChanger);

private:
    void Awake() override { Wire(); }
    void OnDestroy() override;
    // The owner may initialise this view before it wakes: the handlers are added by whichever
    // comes first.
    void Wire();
    void OnSoundChanged(float value);
    void OnMusicChanged(float value);
    void OnVibrationChanged(bool value);
    void OnInverseChanged(bool value);

    Parts _parts;
    SettingsData* _settingsData = nullptr;
    IHapticsService* _hapticsService = nullptr;
    AudioSettingsChanger* _audioSettingsChanger = nullptr;
    bool _wired = false;
    engine::Subscription _sound;
    engine::Subscription _music;
    engine::Subscription _vibration;
    engine::Subscription _inverse;
};

}  // namespace fendrel
