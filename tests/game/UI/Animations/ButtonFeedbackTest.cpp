// The click squash and the three setting switches.
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"
#include "game/Scripts/UI/Buttons/SettingButtons.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace fendrel;

namespace {

// One frame at 60 per second, so Frames(3) is 0.05 s, in the middle of a squash, and Frames(30) is
// half a second, past its end.
constexpr float kFrame = 1.0f / 60.0f;

// Plays what the real service plays: nothing while vibration is off.
class RecordingHaptics final : public IHapticsService {
public:
    // Without settings every haptic is recorded, which suits tests that do not deal with the
    // vibration switch.
    explicit RecordingHaptics(const SettingsData* settings = nullptr) : _settings(settings) {}
    void Haptic(HapticTypes type) override {
        // The record is read at the moment of the call, not at construction. A switch that turns
        // vibration on must therefore write the record before it asks for the buzz, or nothing is
        // recorded.
        if (_settings == nullptr || _settings->IsVibrationOn) {
            played.push_back(type);
        }
    }
    std::vector<HapticTypes> played;

private:
    const SettingsData* _settings;
};

// Shared by the button tests. The save service holds the one settings record that the switches
// write and the tests read by reference, so a change shows without any saving or loading.
struct FeedbackFixture : ::testing::Test {
    engine::Engine engine;
    fendreltest::MemorySaveLoadService save;
    // Both sprites are blank. They are told apart by comparing the pointers, so they must be two
    // separate objects.
    engine::ui::SpritePtr on = std::make_shared<engine::ui::Sprite>();
    engine::ui::SpritePtr off = std::make_shared<engine::ui::Sprite>();

    // An inactive object, so that the component is created at activation, after its wiring.
    engine::GameObject& Inactive(const char* name) {
        engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
        go.SetActive(false);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(FeedbackFixture, ASecondClickRestartsTheSquashFromRestAndItEndsAtRestEvenWhilePaused) {
    engine::GameObject& go = Inactive("button");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& feedback = go.AddComponent<ButtonScaleAnimation>();
    RecordingHaptics haptics;
    feedback.Construct(nullptr, &haptics);
    feedback.SetButton(&button);
    go.SetActive(true);
    // With game time stopped, only an animation on real time can move the scale during the frames
    // below.
    engine::Time::SetTimeScale(0);

    button.OnClick().Invoke();
    Frames(3);
    const float squashed = go.GetTransform().LocalScale().x;
    EXPECT_LT(squashed, 1.0f) << "it plays on real time";
    button.OnClick().Invoke();
    // Checked before another frame runs, so the click handler itself must put the scale back. If
    // the second squash took the shrunken scale as its rest size, the button would end smaller
    // after each quick click.
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.0f) << "restarted from the rest size";
    Frames(30);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.0f);
    // An interrupted squash does not cancel or merge its haptic: two clicks give two impacts.
    EXPECT_EQ(haptics.played,
              (std::vector<HapticTypes>{HapticTypes::MediumImpact, HapticTypes::MediumImpact}));
}

TEST_F(FeedbackFixture, WithoutServicesTheSquashPlaysAlone) {
    engine::GameObject& go = Inactive("button");
    auto& button = go.AddComponent<engine::ui::Button>();
    // Construct is not called here, so the animation must cope with having no services at all.
    go.AddComponent<ButtonScaleAnimation>().SetButton(&button);
    go.SetActive(true);
    button.OnClick().Invoke();
    Frames(3);
    EXPECT_LT(go.GetTransform().LocalScale().x, 1.0f);
    // The squash is under way, as the scale below 1 has just shown. The next frame would reach a
    // destroyed transform if the animation outlived its object.
    engine::Destroy(go);
    Frames(1);  // the running squash goes with it
}

TEST_F(FeedbackFixture, TheVibrationSwitchBuzzesOnlyWhenSwitchedOn) {
    SettingsData& settings = save.PersistentData().SettingsData;
    RecordingHaptics haptics(&settings);
    engine::GameObject& go = Inactive("haptics");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& icon = go.AddComponent<engine::ui::Image>();
    auto& toggle = go.AddComponent<HapticsButton>();
    // Services, button, image and sprites are all given while the object is inactive. The icon
    // already matches the record right after activation, with no click or frame needed.
    toggle.Construct(save, haptics);
    toggle.SetButton(&button);
    toggle.SetIconImage(&icon);
    toggle.SetIcons(on, off);
    go.SetActive(true);
    EXPECT_EQ(icon.GetSprite(), on);

    button.OnClick().Invoke();
    EXPECT_FALSE(settings.IsVibrationOn);
    EXPECT_EQ(icon.GetSprite(), off);
    // Nothing is recorded for switching off. The recorder would also ignore a call made after the
    // record turned false, so this checks what the player feels rather than whether the service
    // was called.
    EXPECT_TRUE(haptics.played.empty());
    button.OnClick().Invoke();
    EXPECT_TRUE(settings.IsVibrationOn);
    // Exactly one entry after two clicks, and it is there only because the record was already true
    // when the haptic was asked for.
    EXPECT_EQ(haptics.played, std::vector<HapticTypes>{HapticTypes::LightImpact});
    EXPECT_EQ(save.saves, 0) << "the record is saved at the save service's moments only";
}

TEST_F(FeedbackFixture, TheMusicAndSoundSwitchesMuteAtOnceAndShareTheRecord) {
    SettingsData& settings = save.PersistentData().SettingsData;
    engine::AudioMixer mixer;
    // One changer serves every music and sound switch, while each switch keeps its own button and
    // icon.
    auto& changer = engine::GameObject::Create("audio").AddComponent<AudioSettingsChanger>();
    changer.Construct(save);
    changer.SetAudioMixer(&mixer);

    // Builds a wired switch of either class. The pointer argument is always null and carries only
    // the type, from which T is taken; `-> auto&` makes the lambda return the component itself
    // instead of a copy.
    auto make = [&](auto* type, const char* name) -> auto& {
        using T = std::remove_pointer_t<decltype(type)>;
        engine::GameObject& go = Inactive(name);
        auto& button = go.AddComponent<engine::ui::Button>();
        auto& icon = go.AddComponent<engine::ui::Image>();
        auto& toggle = go.AddComponent<T>();
        toggle.Construct(save, changer);
        toggle.SetButton(&button);
        toggle.SetIconImage(&icon);
        toggle.SetIcons(on, off);
        go.SetActive(true);
        return toggle;
    };
    auto& music = make(static_cast<MusicButton*>(nullptr), "music");
    auto& sfx = make(static_cast<SfxButton*>(nullptr), "sfx");
    // Created before the first click, while music is still on, which is why its icon is expected
    // to stay on below.
    auto& secondMusic = make(static_cast<MusicButton*>(nullptr), "music2");

    // Calls the handler directly, without going through the button, and runs no frames, so the
    // mixer and the icon must change within the call.
    music.OnClick();
    EXPECT_FALSE(settings.IsMusicOn);
    EXPECT_TRUE(settings.IsSFXOn);
    float db = 0;
    // GetFloat reports whether it found the parameter. The assertion stops the test there, so a
    // missing parameter is not mistaken for a volume of 0.
    ASSERT_TRUE(mixer.GetFloat(AudioSettingsChanger::MUSIC_VOLUME, db));
    EXPECT_FLOAT_EQ(db, AudioSettingsChanger::kSilenceDb);
    EXPECT_EQ(music.GetGameObject().GetComponent<engine::ui::Image>()->GetSprite(), off);
    // The other music switch shares the record but shows its icon as it was created.
    EXPECT_EQ(secondMusic.GetGameObject().GetComponent<engine::ui::Image>()->GetSprite(), on);
    // The switch flips the record, not its own icon. Its icon still shows on while the record is
    // off, so this click turns music on; going by the icon would have left it off.
    secondMusic.OnClick();
    EXPECT_TRUE(settings.IsMusicOn);

    // Music is on again at this point, so silence on the sound parameter can come only from this
    // click.
    sfx.OnClick();
    EXPECT_FALSE(settings.IsSFXOn);
    ASSERT_TRUE(mixer.GetFloat(AudioSettingsChanger::SFX_VOLUME, db));
    EXPECT_FLOAT_EQ(db, AudioSettingsChanger::kSilenceDb);
}

}  // namespace
