#pragma once
// One-tap switches of the vibration, music and sound-effect settings, each showing an on or an off
// icon. They change the settings record in memory; it reaches the save file at the next save.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Data/SettingsData.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

// What the three switches share: a button, an icon image and its two sprites, and an optional mark
// shown only while the setting is off.
class SettingButtonBase : public engine::Component {
public:
    // Scene data.
    void SetButton(engine::ui::Button* button) { _button = button; }
    void SetIconImage(engine::ui::Image* image) { _iconImage = image; }
    void SetIcons(engine::ui::SpritePtr on, engine::ui::SpritePtr off) {
        _onIcon = std::move(on);
        _offIcon = std::move(off);
    }
    void SetOffMark(engine::GameObject* mark) { _offMark = mark; }

    virtual void OnClick() = 0;

protected:
    void ShowIcon(bool on);
    void AddClickHandler();
    void OnDestroy() override { _click.Unsubscribe(); }

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::GameObject> _offMark;
    engine::ui::SpritePtr _onIcon;
    engine::ui::SpritePtr _offIcon;
    engine::Subscription _click;
};

class HapticsButton final : public SettingButtonBase {
public:
    void Construct(ISaveLoadService& saveLoadService, IHapticsService& hapticsService);
    void OnClick() override;

private:
    void Awake() override;
    bool IsOn() const;

    ISaveLoadService* _saveLoadService = nullptr;
    IHapticsService* _hapticsService = nullptr;
};

// The music and the sound-effect switches: a flag of the record, then the mixer follows it.
class AudioSettingButton : public SettingButtonBase {
public:
    void Construct(ISaveLoadService& saveLoadService, AudioSettingsChanger& audioSettingsChanger);
    void OnClick() override;

protected:
    virtual bool& Flag(SettingsData& settings) const = 0;

private:
    void Awake() override;

    SettingsData* _settingsData = nullptr;
    engine::Ref<AudioSettingsChanger> _audioSettingsChanger;
};

class MusicButton final : public AudioSettingButton {
protected:
    bool& Flag(SettingsData& settings) const override { return settings.IsMusicOn; }
};

class SfxButton final : public AudioSettingButton {
protected:
    bool& Flag(SettingsData& settings) const override { return settings.IsSFXOn; }
};

}  // namespace fendrel
