// The mixer measured on real output: the loopback device renders exactly the samples the game would
// hear, so gain and pitch are checked on the waveform rather than on the numbers we hand OpenAL.
#include "AudioTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kRate = 48000;
// 4800 frames are 0.1 s at kRate.
constexpr int kWarmUp = 4800;    // past OpenAL's gain and pitch ramps
constexpr int kMeasure = 24000;  // half a second

// One engine with its audio system on the loopback device. Each measurement builds its own, so no
// mixer setting or voice carries over. The engine member owns the audio system that the pointer
// refers to, so neither it nor a returned source may be used after the Loopback is gone.
class Loopback {
public:
    Loopback() {
        audio = &engine.Service<AudioSystem>();
        // The result is stored because gtest's ASSERT macros cannot be used in a constructor;
        // tests check it themselves.
        opened = audio->OpenLoopback(kRate);
    }
    AudioSource& Source(const char* group = "SFX") {
        auto& go = GameObject::Create("speaker");
        auto& source = go.AddComponent<AudioSource>();
        // Tests start sounds by hand, after clip, pitch and position are set.
        source.SetPlayOnAwake(false);
        source.SetOutputAudioMixerGroup(audio->Mixer().FindGroup(group));
        return source;
    }
    std::vector<float> Render(int frames) {
        // Output is interleaved stereo, left sample first, so 24000 frames need 48000 floats.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        EXPECT_TRUE(audio->RenderLoopback(out.data(), frames));
        return out;
    }
    // Renders past the warm-up, then the part that is measured.
    std::vector<float> Measure() {
        // The discarded part still plays the sound on: both renders together take 0.6 s, which
        // fits in the 2 s clips used here.
        Render(kWarmUp);
        return Render(kMeasure);
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    bool opened = false;
};

// Loudness of an untouched source, used as the divisor for gain ratios. Its Loopback ends with the
// function, before the caller creates its own, so two engines never live side by side.
float BaselineRms() {
    Loopback lb;
    auto& source = lb.Source();
    source.SetClip(test::Sine(440.f, 2.f));
    source.SetLoop(true);
    source.Play();
    return test::Rms(lb.Measure(), 0);
}

// The table fills these fields by position, so a new field or a changed order means changing each
// row.
struct MixCase {
    const char* name;
    float masterDb, sfxDb, musicDb, masterPitch;
    float sourceVolume, sourcePitch;
    float gainRatio;  // against the same source at 0 dB, pitch 1
    float hz;         // 0: not measured (silence)
};

class MixerOnOutput : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixerOnOutput, GainAndPitchReachTheRenderedSamples) {
    const MixCase c = GetParam();
    const float baseline = BaselineRms();
    // A silent baseline would make the ratio below meaningless, so the test stops here.
    ASSERT_GT(baseline, 0.05f);

    Loopback lb;
    ASSERT_TRUE(lb.opened);
    auto& source = lb.Source();
    source.SetClip(test::Sine(440.f, 2.f));
    source.SetLoop(true);
    source.SetVolume(c.sourceVolume);
    source.SetPitch(c.sourcePitch);
    source.Play();
    // Set after the sound started: the mixer must push its values to a playing voice.
    AudioMixer& mixer = lb.audio->Mixer();
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", c.sfxDb));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.musicDb));
    ASSERT_TRUE(mixer.SetFloat("MasterPitch", c.masterPitch));

    const std::vector<float> out = lb.Measure();
    // The tolerance is 2% of the expected ratio, but never less than 0.02 * 0.05 = 0.001, which
    // leaves the silent case some room for noise.
    EXPECT_NEAR(test::Rms(out, 0) / baseline, c.gainRatio, 0.02f * std::max(c.gainRatio, 0.05f));
    if (c.hz > 0.f) {
        EXPECT_NEAR(test::FrequencyHz(out, kRate), c.hz, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixerOnOutput,
    ::testing::Values(MixCase{"Unchanged", 0, 0, 0, 1, 1, 1, 1.0f, 440},
                      MixCase{"MasterCut6dB", -6, 0, 0, 1, 1, 1, 0.501f, 440},
                      MixCase{"MasterAndGroupAdd", -6, -6, 0, 1, 1, 1, 0.251f, 440},
                      MixCase{"OtherGroupLeavesSfxAlone", 0, 0, -20, 1, 1, 1, 1.0f, 440},
                      MixCase{"GroupBoostAbove0dB", 0, 6, 0, 1, 1, 1, 1.995f, 440},
                      MixCase{"GroupAtMinus80IsSilence", 0, -80, 0, 1, 1, 1, 0.0f, 0},
                      MixCase{"VoiceVolumeMultiplies", -6, 0, 0, 1, 0.5f, 1, 0.251f, 440},
                      MixCase{"MasterPitchUp", 0, 0, 0, 1.5f, 1, 1, 1.0f, 660},
                      MixCase{"MasterPitchDown", 0, 0, 0, 0.5f, 1, 1, 1.0f, 220},
                      MixCase{"MasterTimesVoicePitch", 0, 0, 0, 1.5f, 1, 0.5f, 1.0f, 330}),
    [](const auto& info) { return std::string(info.param.name); });

// Renders up to 0.2 s, before the one-shot's end at 0.25 s, then on to 0.3 s, past it. No engine
// frame runs in between, so rendering alone must end the sound and release the voice.
TEST(AudioLoopback, OneShotStopsByItselfAndFreesItsVoice) {
    Loopback lb;
    ASSERT_TRUE(lb.opened);
    auto& source = lb.Source();
    source.SetPitch(2.f);
    source.PlayOneShot(test::Sine(440.f, 0.5f));  // lasts 0.25 s at pitch 2
    EXPECT_EQ(lb.audio->ActiveVoiceCount(), 1);

    const std::vector<float> early = lb.Render(kRate / 5);  // 0.2 s
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(test::Rms(early, 0), 0.05f);

    lb.Render(kRate / 10);  // to 0.3 s
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(lb.audio->ActiveVoiceCount(), 0);
    EXPECT_LT(test::Rms(lb.Render(kRate / 10), 0), 1e-4f);
}

TEST(AudioLoopback, StopSilencesMainSoundAndOneShots) {
    Loopback lb;
    auto& source = lb.Source();
    source.SetClip(test::Sine(440.f, 2.f));
    source.Play();
    source.PlayOneShot(test::Sine(660.f, 2.f));
    lb.Render(kWarmUp);
    // One Stop has to end both the clip and the one-shot. Both last 2 s and only 0.1 s was
    // rendered, so neither could have ended by itself.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(lb.audio->ActiveVoiceCount(), 0);
    EXPECT_LT(test::Rms(lb.Measure(), 0), 1e-4f);
}

struct RolloffCase {
    const char* name;
    AudioRolloffMode mode;
    float minDistance, maxDistance, distance, blend;
    float gainRatio;  // against the same source right at the listener
};

class RolloffOnOutput : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(RolloffOnOutput, DistanceGainFollowsTheRolloff) {
    const RolloffCase c = GetParam();
    // Builds a fresh engine for each distance, so the two readings differ in nothing but the
    // source's position.
    auto measure = [&](float distance) {
        Loopback lb;
        auto& source = lb.Source();
        source.SetClip(test::Sine(440.f, 2.f));
        source.SetLoop(true);
        source.SetSpatialBlend(c.blend);
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minDistance);
        source.SetMaxDistance(c.maxDistance);
        // Set in every case, but only the Custom mode may follow it: it falls from 1 at distance 1
        // to 0 at distance 250.
        source.SetCustomRolloffCurve(AnimationCurve::Linear(1.f, 1.f, 250.f, 0.f));
        // Straight ahead, so panning is the same at every distance.
        source.GetTransform().SetPosition({0.f, 0.f, distance});
        source.Play();
        return test::Rms(lb.Measure(), 0);
    };
    // 0.5 is below every minDistance in the table, so this reading is at full gain.
    const float near = measure(0.5f);
    ASSERT_GT(near, 0.05f);
    EXPECT_NEAR(measure(c.distance) / near, c.gainRatio, 0.02f);
}

// Linear at 6 gives (11 - 6) / (11 - 1) = 0.5. Logarithmic gives minDistance / distance, 2 / 8 =
// 0.25, and holds from maxDistance on, 2 / 4 = 0.5. The custom curve is halfway at (1 + 250) / 2 =
// 125.5. A blend of 0.5 keeps the flat half when the spatial half is silent.
INSTANTIATE_TEST_SUITE_P(
    Table, RolloffOnOutput,
    ::testing::Values(RolloffCase{"LinearHalfway", AudioRolloffMode::Linear, 1, 11, 6, 1, 0.5f},
                      RolloffCase{"LinearBeyondMax", AudioRolloffMode::Linear, 1, 11, 20, 1, 0.0f},
                      RolloffCase{"LogarithmicInverse", AudioRolloffMode::Logarithmic, 2, 500, 8, 1, 0.25f},
                      RolloffCase{"LogarithmicStopsAtMax", AudioRolloffMode::Logarithmic, 2, 4, 8, 1, 0.5f},
                      RolloffCase{"CustomCurveInWorldUnits", AudioRolloffMode::Custom, 1, 250, 125.5f, 1,
                                  0.5f},
                      RolloffCase{"FlatSoundIgnoresDistance", AudioRolloffMode::Linear, 1, 11, 20, 0, 1.0f},
                      RolloffCase{"HalfBlendKeepsHalf", AudioRolloffMode::Linear, 1, 11, 20, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct PanCase {
    const char* name;
    Vector3 sourcePosition;
    float listenerYaw;  // degrees about y
    float spatialBlend, panStereo;
    bool louderOnRight;
};

class PanningOnOutput : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanningOnOutput, SoundComesFromTheRightSide) {
    const PanCase c = GetParam();
    Loopback lb;
    auto& ears = GameObject::Create("ears").AddComponent<AudioListener>();
    ears.GetTransform().SetRotation(Quaternion::Euler(0.f, c.listenerYaw, 0.f));
    auto& source = lb.Source();
    source.SetClip(test::Sine(440.f, 2.f));
    source.SetLoop(true);
    source.SetSpatialBlend(c.spatialBlend);
    source.SetPanStereo(c.panStereo);
    source.GetTransform().SetPosition(c.sourcePosition);
    source.Play();
    lb.engine.Frame(0.02f);  // positions are taken in once a frame
    const std::vector<float> out = lb.Measure();
    const float left = test::Rms(out, 0);
    const float right = test::Rms(out, 1);
    if (c.louderOnRight) {
        // A factor of two is about 6 dB, so a centred sound fails for either side.
        EXPECT_GT(right, 2.f * left);
    } else {
        EXPECT_GT(left, 2.f * right);
    }
}

// With yaw 90 the listener faces +x, which puts a source at +z on its left. The flat cases place
// the source on the side opposite to the pan, so they fail if position still counts at blend 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PanningOnOutput,
    ::testing::Values(PanCase{"SourceOnTheRight", {1.f, 0.f, 0.f}, 0.f, 1.f, 0.f, true},
                      PanCase{"SourceOnTheLeft", {-1.f, 0.f, 0.f}, 0.f, 1.f, 0.f, false},
                      PanCase{"ListenerTurnedAround", {1.f, 0.f, 0.f}, 180.f, 1.f, 0.f, false},
                      PanCase{"ListenerTurnedRight", {0.f, 0.f, 1.f}, 90.f, 1.f, 0.f, false},
                      PanCase{"FlatPanLeft", {1.f, 0.f, 0.f}, 0.f, 0.f, -1.f, false},
                      PanCase{"FlatPanRight", {-1.f, 0.f, 0.f}, 0.f, 0.f, 1.f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
