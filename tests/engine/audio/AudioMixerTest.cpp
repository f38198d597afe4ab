/*
 * Checks mixer arithmetic and clip creation directly, without an engine or an audio device. Mixer
 * parameters are set by name in decibels or as a pitch factor, and come out again as the gain and
 * pitch of a group combined with those of Master. Clips are built from float samples or Ogg Vorbis
 * bytes, and bad input yields null plus an error in the log. A LogCapture has to exist before the
 * call whose message it should hold.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(AudioMixer, ExposedParametersReadBackAndUnknownNamesAreRefused) {
    AudioMixer mixer;
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume", "UIVolume"}) {
        EXPECT_TRUE(mixer.SetFloat(name, -12.5f)) << name;
        float value = 0;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_FLOAT_EQ(value, -12.5f) << name;
    }
    EXPECT_TRUE(mixer.SetFloat("MasterPitch", 1.25f));
    float pitch = 0;
    EXPECT_TRUE(mixer.GetFloat("MasterPitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 1.25f);

    // A failed read must leave the caller's variable alone, so it starts at a value the mixer
    // would not supply by itself.
    float untouched = 7.f;
    EXPECT_FALSE(mixer.SetFloat("sfxvolume", 0.f));  // names are exact
    EXPECT_FALSE(mixer.GetFloat("Reverb", untouched));
    EXPECT_FLOAT_EQ(untouched, 7.f);
}

TEST(AudioMixer, GroupsHangUnderMaster) {
    AudioMixer mixer;
    for (const char* name : {"Music", "SFX", "UI"}) {
        ASSERT_NE(mixer.FindGroup(name), nullptr) << name;
        EXPECT_EQ(mixer.FindGroup(name)->Parent(), &mixer.Master()) << name;
    }
    EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
}

struct GainCase {
    const char* name;
    float masterDb, sfxDb;
    float expectedGain;
};

class MixerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGain, DecibelsAddAlongTheGroupChain) {
    const GainCase c = GetParam();
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", c.masterDb);
    mixer.SetFloat("SFXVolume", c.sfxDb);
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("SFX")), c.expectedGain, 1e-4f);
}

// Each sum becomes 10^(dB/20): -12 dB gives 0.25119 and 0 dB gives 1. In SilentGroupWins a plain
// sum of 20 - 80 = -60 dB would give 0.001, which the 1e-4 tolerance tells apart from silence. The
// 40 is cut to 20 dB, a factor of 10.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerGain,
    ::testing::Values(GainCase{"Unity", 0, 0, 1.f}, GainCase{"MinusSix", -6, 0, 0.50119f},
                      GainCase{"Sum", -6, -6, 0.25119f}, GainCase{"BoostCancelsCut", 6, -6, 1.f},
                      // -80 dB is silence even when another group would lift the sum above it.
                      GainCase{"SilentGroupWins", 20, -80, 0.f},
                      GainCase{"BelowRangeClampsToSilence", 0, -200, 0.f},
                      GainCase{"AboveRangeClampsTo20", 0, 40, 10.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, NonNumbersAreRefusedWithAnError) {
    LogCapture log;
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("SFXVolume", std::nanf("")));
    // Starts at 1 so that the 0 read below shows the parameter kept its default of 0 dB.
    float value = 1;
    mixer.GetFloat("SFXVolume", value);
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SFXVolume"));
}

TEST(AudioMixer, NoGroupMeansMaster) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -6.f);
    mixer.SetFloat("MasterPitch", 0.5f);
    // FindGroup returns null for an unknown name, so a misspelt group passed on to Gain plays at
    // Master's level instead of failing.
    EXPECT_NEAR(mixer.Gain(nullptr), 0.50119f, 1e-4f);
    EXPECT_FLOAT_EQ(mixer.Pitch(nullptr), 0.5f);
    EXPECT_FLOAT_EQ(mixer.Pitch(mixer.FindGroup("Music")), 0.5f);
}

struct BadClipCase {
    const char* name;
    size_t samples;
    int channels, frequency;
    const char* complaint;
};

class BadClip : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(BadClip, IsRefusedNamingTheProblem) {
    const BadClipCase c = GetParam();
    LogCapture log;
    std::vector<float> samples(c.samples, 0.f);
    EXPECT_EQ(AudioClip::FromSamples("bad", samples, c.channels, c.frequency), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.complaint));
}

// Each row breaks one rule only: 300 samples divide evenly into 3 channels, while 101 samples
// leave a stereo frame without its second half.
INSTANTIATE_TEST_SUITE_P(Table, BadClip,
                         ::testing::Values(BadClipCase{"ThreeChannels", 300, 3, 44100, "3 channels"},
                                           BadClipCase{"LowFrequency", 100, 1, 4000, "4000 Hz"},
                                           BadClipCase{"HalfAFrame", 101, 2, 44100, "whole frames"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, GeneratedSamplesAreClampedAndTimed) {
    const std::vector<float> samples = {0.f, 0.5f, 2.f, -3.f, std::nanf(""), -1.f};
    auto clip = AudioClip::FromSamples("stereo", samples, 2, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_FLOAT_EQ(clip->Length(), 3.f / 8000.f);
    // Samples are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, 2
    // gives 32767, and -3 gives -32767. NaN becomes 0. Six samples in two channels make three
    // frames.
    EXPECT_EQ(clip->Data(), (std::vector<int16_t>{0, 16384, 32767, -32767, 0, -32767}));
}

TEST(AudioClip, GarbageIsNotOggVorbis) {
    LogCapture log;
    // The data opens with the OggS page marker, so a check of the first four bytes alone would
    // accept it.
    const std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 1, 2, 3, 4, 5};
    EXPECT_EQ(AudioClip::FromOggVorbis("broken", bytes), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
    EXPECT_EQ(AudioClip::LoadOggVorbis("/nonexistent/sound.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/sound.ogg"));
}

}  // namespace
}  // namespace engine
