// The audio services: the mixer volumes from the saved settings, the playlist's order, the limit of
// frequent sounds on pooled emitters, and what the device renders for a muted channel.
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/UiTestSupport.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/MusicPlayer.h"
#include "game/Scripts/Services/Audio/SfxBase.h"
#include "game/Scripts/Services/Audio/SfxPlayer.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using fendrel::AudioSettingsChanger;

// A tone of the given length under a test key.
void RegisterTone(const std::string& key, float seconds) {
    // A function that makes the clip is registered, not the samples, so the key and the length are
    // captured by value for a later call.
    engine::AudioClipRegistry::Register(key, [key, seconds] {
        // One channel at 44100 samples per second: 5 seconds make 220500 samples.
        std::vector<float> samples(static_cast<size_t>(seconds * 44100.0f));
        for (size_t i = 0; i < samples.size(); ++i) {
            // A step of 0.06 radians per sample is about 421 Hz at this rate, with a peak of 0.5.
            samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
        }
        return engine::AudioClip::FromSamples(key, samples, 1, 44100);
    });
}

struct VolumeCase {
    bool musicOn;
    float musicValue;
    bool sfxOn;
    float sfxValue;
    // The expected mixer levels in decibels. UI has no switch or slider of its own in this table;
    // it follows those of the sound effects.
    float musicDb, sfxDb, uiDb;
};
class AudioVolumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(AudioVolumes, FollowTheSwitchesAndTheCurve) {
    const VolumeCase c = GetParam();
    engine::Engine engine;
    engine::AudioMixer mixer;
    fendreltest::MemorySaveLoadService save;
    // A reference into the save, so the values set below are in place when the changer is
    // activated.
    fendrel::SettingsData& settings = save.PersistentData().SettingsData;
    settings.IsMusicOn = c.musicOn;
    settings.MusicValue = c.musicValue;
    settings.IsSFXOn = c.sfxOn;
    settings.SFXValue = c.sfxValue;

    // The object is created inactive, which lets the mixer, the defaults and the save be handed
    // over before the component wakes.
    engine::GameObject& go = engine::GameObject::Create("audio", nullptr, false);
    auto& changer = go.AddComponent<AudioSettingsChanger>();
    changer.SetAudioMixer(&mixer);
    // The order is music, sound effects, UI: the levels each channel reaches when its slider is at
    // 0.9.
    changer.SetDefaultVolumes(-6.0f, 0.0f, -3.0f);  // the curve is the identity
    changer.Construct(save);
    go.SetActive(true);

    float music = 0, sfx = 0, ui = 0, pitch = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", music));
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", sfx));
    ASSERT_TRUE(mixer.GetFloat("UIVolume", ui));
    ASSERT_TRUE(mixer.GetFloat("MasterPitch", pitch));
    EXPECT_NEAR(music, c.musicDb, 1e-4f);
    EXPECT_NEAR(sfx, c.sfxDb, 1e-4f);
    EXPECT_NEAR(ui, c.uiDb, 1e-4f);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
}

// The expected levels run in a straight line from -80 dB at 0 to the channel's default at 0.9. At
// 0.45, half of that, music gets (-80 - 6) / 2 = -43, sound effects (-80 + 0) / 2 = -40 and UI
// (-80 - 3) / 2 = -41.5.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioVolumes,
    ::testing::Values(VolumeCase{true, 0.0f, true, 0.0f, -80, -80, -80},  // a curve value of 0 is silence
                      VolumeCase{true, 0.9f, true, 0.9f, -6, 0, -3},      // 0.9 is each channel's full volume
                      VolumeCase{true, 0.45f, true, 0.45f, -43, -40, -41.5f},  // halfway, in decibels
                      VolumeCase{false, 0.9f, true, 0.9f, -80, 0, -3},      // music off, whatever the slider
                      VolumeCase{true, 0.9f, false, 0.9f, -6, -80, -80}));  // sound off silences UI too

TEST(AudioSettings, SwitchingMusicOnAppliesTheSliderAtOnce) {
    engine::Engine engine;
    engine::AudioMixer mixer;
    fendreltest::MemorySaveLoadService save;
    save.PersistentData().SettingsData.IsMusicOn = false;
    save.PersistentData().SettingsData.MusicValue = 0.9f;
    engine::GameObject& go = engine::GameObject::Create("audio", nullptr, false);
    auto& changer = go.AddComponent<AudioSettingsChanger>();
    changer.SetAudioMixer(&mixer);
    changer.SetDefaultVolumes(-6.0f, 0.0f, -3.0f);
    changer.Construct(save);
    go.SetActive(true);
    save.PersistentData().SettingsData.IsMusicOn = true;
    // The flag was changed after activation, so the changer has to read the settings again; with
    // the slider at 0.9, music goes to its full -6 dB.
    changer.UpdateAudioVolumes();
    float music = 0;
    mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, -6.0f);
}

TEST(MusicPlayer, StartsAtTheGlobalLevelAndRunsOnInOrder) {
    engine::Engine engine;
    for (const char* key : {"test_track_0", "test_track_1", "test_track_2"}) {
        RegisterTone(key, 0.1f);
        engine::AudioClipRegistry::Get(key);  // made ahead, as a prepared track would be
    }
    fendreltest::MemorySaveLoadService save;
    // With three tracks, level 5 is expected to start at index 1, which agrees with (5 - 1) % 3.
    save.PersistentData().ProgressData.GlobalLevel = 5;
    engine::GameObject& go = engine::GameObject::Create("music", nullptr, false);
    auto& changer = go.AddComponent<AudioSettingsChanger>();
    changer.Construct(save);
    auto& source = go.AddComponent<engine::AudioSource>();
    // Leaves it to the player to decide when the first track starts.
    source.SetPlayOnAwake(false);
    auto& player = go.AddComponent<fendrel::MusicPlayer>();
    player.SetAudioSource(&source);
    player.SetAudioClips({"test_track_0", "test_track_1", "test_track_2"});
    player.Construct(save, changer);
    go.SetActive(true);

    std::vector<int> played;
    // At most 400 frames of 0.01 s, or 4 s, while the tracks last 0.1 s each; the limit ends the
    // loop if the playlist gets stuck.
    for (int frame = 0; frame < 400 && played.size() < 4; ++frame) {
        engine.Frame(0.01f);
        // An index is noted when it differs from the last one noted, and negative ones, when no
        // track is playing, are passed over.
        if (played.empty() || played.back() != player.PlayingIndex()) {
            if (player.PlayingIndex() >= 0) {
                played.push_back(player.PlayingIndex());
            }
        }
    }
    // Four entries show both the order and the wrap from the last track back to the first.
    EXPECT_EQ(played, (std::vector<int>{1, 2, 0, 1}));
    // The registry is reached through static calls rather than through this engine, so the test
    // keys are removed by hand.
    for (const char* key : {"test_track_0", "test_track_1", "test_track_2"}) {
        engine::AudioClipRegistry::Unregister(key);
    }
}

TEST(MusicPlayer, WithoutTracksSwitchesItselfOff) {
    engine::Engine engine;
    fendreltest::MemorySaveLoadService save;
    engine::GameObject& go = engine::GameObject::Create("music", nullptr, false);
    auto& changer = go.AddComponent<AudioSettingsChanger>();
    changer.Construct(save);
    auto& player = go.AddComponent<fendrel::MusicPlayer>();
    player.Construct(save, changer);
    go.SetActive(true);
    // The player has neither clips nor a source; it is expected to have switched its object off by
    // the end of this frame.
    engine.Frame(0.01f);
    EXPECT_FALSE(go.ActiveSelf());
}

// The sound-effect player over the real pool, with the emitter template loaded at once.
class SfxPlayerTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the container, the assets and the emitter
    // template.
    engine::Engine engine;
    engine::Container container{nullptr, "project"};
    uitest::ManualAssetManager assets;
    engine::Prefab emitter{"tmpl_sfx_emitter", [](engine::BuildContext& ctx, engine::GameObject& root) {
                               auto& source = ctx.Add<engine::AudioSource>(root);
                               source.SetPlayOnAwake(false);
                               ctx.Add<fendrel::SfxBase>(root).SetAudioSource(&source);
                               // An emitter starts inactive; the tests read an active object as
                               // one that is lent out.
                               ctx.SetActive(root, false);
                           }};
    // The pool and the player belong to their game objects; these are plain pointers to them.
    fendrel::MainPool* pool = nullptr;
    fendrel::SfxPlayer* player = nullptr;
    // The two frequent settings take part in the limit of 30; longPlain is the same long clip
    // without it.
    fendrel::SfxSettings longFrequent, shortFrequent, longPlain;

    SfxPlayerTest() {
        RegisterTone("test_long", 5.0f);
        RegisterTone("test_short", 0.05f);
        longFrequent.SetClipKey("test_long");
        longFrequent.SetFrequent(true);
        shortFrequent.SetClipKey("test_short");
        shortFrequent.SetFrequent(true);
        longPlain.SetClipKey("test_long");
        // Lets the template load finish within the call, which is why Play can expect a completed
        // task without passing a frame.
        assets.completeAtOnce = true;
        assets.prefabs["tmpl_sfx_emitter"] = &emitter;

        engine::GameObject& poolObject = engine::GameObject::Create("pool", nullptr, false);
        pool = &poolObject.AddComponent<fendrel::MainPool>();
        pool->Construct(container);
        poolObject.SetActive(true);
        // The pool and the asset manager must be bound before the player is injected further down,
        // since the player gets its services from this container.
        container.Bind<fendrel::IPool>().FromInstance(static_cast<fendrel::IPool&>(*pool));
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);

        engine::GameObject& go = engine::GameObject::Create("sfx", nullptr, false);
        player = &go.AddComponent<fendrel::SfxPlayer>();
        player->SetSfxEmitterReference(engine::AssetReference("tmpl_sfx_emitter"));
        container.Inject(*player);
        go.SetActive(true);
        player->Initialize();
    }
    ~SfxPlayerTest() override {
        // The player releases its loads when it goes: while the fake asset manager still stands.
        engine::Destroy(player->GetGameObject());
        // Destroy takes effect with a frame, so one has to pass before the fixture's members start
        // to go.
        engine.Frame(0.01f);
        engine::AudioClipRegistry::Unregister("test_long");
        engine::AudioClipRegistry::Unregister("test_short");
    }

    fendrel::SfxBase* Play(const fendrel::SfxSettings& settings) {
        engine::Task<fendrel::SfxBase*> played = player->PlaySfx(&settings, {});
        EXPECT_TRUE(played.IsCompleted());
        // ASSERT cannot be used in a function that returns a value, so an unfinished task yields
        // null here instead of being asked for its result.
        return played.IsCompleted() ? played.Result() : nullptr;
    }
    static bool Playing(fendrel::SfxBase* e) { return e->AudioSource()->IsPlaying(); }
};

TEST_F(SfxPlayerTest, TheThirtyFirstFrequentSoundStopsTheOldest) {
    std::vector<engine::Ref<fendrel::SfxBase>> emitters;
    // Fills the queue to its limit; each clip lasts 5 s and no frame passes, so none of the sounds
    // ends by itself.
    for (int i = 0; i < 30; ++i) {
        emitters.emplace_back(Play(longFrequent));
    }
    EXPECT_EQ(player->QueuedCount(), 30u);
    fendrel::SfxBase* plain = Play(longPlain);  // never touches the queue
    EXPECT_EQ(player->QueuedCount(), 30u);
    // Read before the next sound starts, because the same emitter is about to be lent out again
    // and its serial will move on.
    const uint64_t oldestLending = emitters[0]->PlaySerial();
    fendrel::SfxBase* newest = Play(longFrequent);
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(Playing(newest));
    // The oldest was stopped and went back to the pool, which lent it straight out again.
    EXPECT_EQ(newest, emitters[0].Get());
    // Since the emitter is the same, IsPlaying alone cannot tell a restart from a sound that was
    // never stopped. From a serial of n it must have reached at least n + 2.
    EXPECT_GT(newest->PlaySerial(), oldestLending + 1);
    // Starts at 1 because entry 0 is the emitter that was just taken over.
    for (size_t i = 1; i < emitters.size(); ++i) {
        EXPECT_TRUE(Playing(emitters[i].Get()));
    }
    EXPECT_TRUE(Playing(plain));
    EXPECT_EQ(player->QueuedCount(), 30u);
}

TEST_F(SfxPlayerTest, AnEmitterLentToAnotherSoundIsNotStoppedByAnOldEntry) {
    engine::Ref<fendrel::SfxBase> first = Play(shortFrequent);
    // Twenty frames of 0.02 s are 0.4 s, well beyond the 0.05 s clip.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.02f);  // the short sound ends and its emitter goes back to the pool
    }
    ASSERT_FALSE(first->GetGameObject().ActiveSelf());
    fendrel::SfxBase* relent = Play(longPlain);
    ASSERT_EQ(relent, first.Get());  // the pool lends the same emitter out again
    // The ended short sound still has its entry in the queue, so 29 more bring the count to 30,
    // and the next frequent sound has to push that old entry out.
    for (int i = 0; i < 29; ++i) {
        Play(longFrequent);
    }
    EXPECT_EQ(player->QueuedCount(), 30u);
    Play(longFrequent);  // evicts the stale entry of the first sound
    EXPECT_TRUE(Playing(relent));
    EXPECT_TRUE(relent->GetGameObject().ActiveSelf());

    // It was given back once only: two later lendings get two different emitters.
    relent->Stop();
    fendrel::SfxBase* a = Play(longPlain);
    fendrel::SfxBase* b = Play(longPlain);
    // Had the old entry returned the emitter a second time, the pool could lend the same one out
    // twice and a would equal b.
    EXPECT_NE(a, b);
}

TEST_F(SfxPlayerTest, ALoopingSoundPlaysUntilStopped) {
    fendrel::SfxSettings looping;
    looping.SetClipKey("test_short");
    looping.SetLoop(true);
    fendrel::SfxBase* e = Play(looping);
    // 0.4 s is eight times the length of the clip, so without looping it would have ended long
    // before.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_TRUE(Playing(e));
    EXPECT_TRUE(e->GetGameObject().ActiveSelf());
    e->Stop();
    // No frame passes in between: Stop gives the emitter back within the call.
    EXPECT_FALSE(e->GetGameObject().ActiveSelf());
}

TEST_F(SfxPlayerTest, AMutedChannelRendersSilence) {
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    if (!audio.OpenLoopback(44100)) {
        GTEST_SKIP() << "no loopback device";
    }
    fendrel::SfxSettings flat;
    flat.SetClipKey("test_long");
    flat.SetMixerGroup("SFX");
    // With no spatial blend and a centred pan, the measured level does not depend on where the
    // emitter stands.
    flat.SetSpatialBlend(0.0f);
    flat.SetStereoPan(0.0f);

    fendreltest::MemorySaveLoadService save;
    engine::GameObject& go = engine::GameObject::Create("settings", nullptr, false);
    auto& changer = go.AddComponent<AudioSettingsChanger>();
    changer.Construct(save);
    go.SetActive(true);

    auto rms = [&] {
        // Room for 8000 frames of two channels. The first 4000 frames, about 91 ms, are
        // overwritten by the second call and stay out of the sum.
        std::vector<float> out(2 * 8000);
        audio.RenderLoopback(out.data(), 4000);  // past the gain ramps
        audio.RenderLoopback(out.data(), 8000);
        double sum = 0;
        for (float s : out) {
            sum += static_cast<double>(s) * s;
        }
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    Play(flat);
    engine.Frame(0.01f);
    EXPECT_GT(rms(), 0.01);

    save.PersistentData().SettingsData.IsSFXOn = false;
    changer.UpdateAudioVolumes();
    engine.Frame(0.01f);
    // Both measurements together render 24000 frames, about 0.54 s of a 5 s tone, so the sound is
    // still running here and the silence comes from the muted channel.
    EXPECT_EQ(rms(), 0.0);
}

TEST(SfxSettingsRules, NameClipsTheGameMakesAndCentreFlatSounds) {
    RegisterTone("test_known", 0.01f);
    fendrel::SfxSettings settings;
    settings.SetClipKey("test_unknown");
    settings.SetMixerGroup("Drums");
    settings.SetSpatialBlend(0.0f);
    std::vector<std::string> problems;
    engine::ValidationContext context("settings/sounds.json: SfxSettings 'x'", problems);
    settings.Validate(context);
    // The unknown clip key, the unknown mixer group and the missing pan are each reported, in that
    // order; the checks below go by index.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("_clip"), std::string::npos);
    EXPECT_NE(problems[1].find("_mixerGroup"), std::string::npos);
    EXPECT_NE(problems[2].find("_stereoPan"), std::string::npos);

    // The context keeps writing to this same vector, so emptying it is enough to validate again.
    problems.clear();
    settings.SetClipKey("test_known");
    settings.SetMixerGroup("UI");
    // A pan of 0 has to be set explicitly: a flat sound that leaves the pan at its default was the
    // third problem above.
    settings.SetStereoPan(0.0f);
    settings.Validate(context);
    EXPECT_TRUE(problems.empty());
    engine::AudioClipRegistry::Unregister("test_known");
}

}  // namespace
