// Without a device the game must run the same: sounds start, last their length in unscaled game
// time and end, so music playlists and end-of-sound waits keep working headless.
#include "AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr float kDt = 0.125f;  // exact in binary, so clip ends fall on frame boundaries

// Gives each test its own engine in silent mode and a speaker with a clip of exactly 1 s, or eight
// frames of kDt. The two pointers refer to objects living in the engine, so they are valid only as
// long as it is.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine.Service<AudioSystem>();
        audio->OpenSilent();
        source = &GameObject::Create("speaker").AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(test::Sine(440.f, 1.f, 0.5f, 8000));
    }
    // Frames of kDt until the source stops; the count of frames it was heard playing.
    int FramesPlaying(int limit = 100) {
        // The frame in which the sound ends is run but not counted. The limit ends the loop for
        // sounds that never stop, such as looping ones.
        int frames = 0;
        while (frames < limit) {
            engine.Frame(kDt);
            if (!source->IsPlaying()) {
                break;
            }
            ++frames;
        }
        return frames;
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST(AudioDevice, MissingDeviceFallsBackToSilentWithOneLogLine) {
    LogCapture log;
    Engine engine;
    AudioSystem& audio = engine.Service<AudioSystem>();
    // False means only that the named device was not opened; the system is still usable, and the
    // source below plays on it.
    EXPECT_FALSE(audio.OpenDevice("no such output device"));
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Audio: no output device, running silent"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(test::Sine(440.f, 0.2f, 0.5f, 8000));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioDevice, NullDriverRunsSilentOnGameTime) {
    const char* saved = std::getenv("ALSOFT_DRIVERS");
    // Copied because the setenv call may invalidate the pointer getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    {
        // The variable must be set before the first Service call, which opens the audio. The inner
        // block destroys the engine before the environment is put back.
        Engine engine;
        EXPECT_TRUE(engine.Service<AudioSystem>().IsSilent());  // opened on first use
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Audio: no output device, running silent"));
    }
    if (saved) {
        ::setenv("ALSOFT_DRIVERS", previous.c_str(), 1);
    } else {
        ::unsetenv("ALSOFT_DRIVERS");
    }
}

// After frame n the sound stands at (n - 1) * 0.125 s: 0.875 s after frame 8, and 1 s, its end,
// after frame 9.
TEST_F(SilentAudio, SoundLastsItsLengthInGameTime) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The start frame does not count; after frames 1..8 less than a second has gone.
    EXPECT_EQ(FramesPlaying(), 8);
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
    EXPECT_FLOAT_EQ(source->Time(), 0.f);
}

TEST_F(SilentAudio, TimeScaleDoesNotSlowSound) {
    // Scaled time stands still at 0, so a sound driven by it would never end and the count would
    // run to 100.
    Time::SetTimeScale(0.f);
    source->Play();
    EXPECT_EQ(FramesPlaying(), 8);
}

TEST_F(SilentAudio, PitchShortensSound) {
    ASSERT_TRUE(audio->Mixer().SetFloat("MasterPitch", 2.f));
    source->Play();
    // Each frame now moves 0.25 s through the clip, so its end is reached on frame 5.
    EXPECT_EQ(FramesPlaying(), 4);  // half a second of game time
}

TEST_F(SilentAudio, LoopKeepsPlayingAndWraps) {
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(FramesPlaying(22), 22);
    EXPECT_FLOAT_EQ(source->Time(), 0.625f);  // 21 frames in: 2.625 s into a 1 s clip
    source->SetLoop(false);
    // From 0.625 s two frames reach 0.875 s and the third reaches the end. Clearing the loop flag
    // therefore acts on a sound already playing.
    EXPECT_EQ(FramesPlaying(), 2);
}

TEST_F(SilentAudio, PausedSoundHoldsItsPlace) {
    source->Play();
    engine.Frame(kDt);
    engine.Frame(kDt);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kDt);
    }
    // Two frames ran before the pause and the first did not count, which leaves 0.125 s. After
    // UnPause there is no second free frame: six frames lead to 0.875 s and the next one ends the
    // sound.
    EXPECT_FLOAT_EQ(source->Time(), 0.125f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(FramesPlaying(), 6);
}

// Unlike Pause on a source, pausing the whole system leaves IsPlaying true while the position
// stands still, so code waiting for the end of a sound is not released early.
TEST_F(SilentAudio, BackgroundPauseKeepsSoundPlaying) {
    source->Play();
    audio->SetPaused(true);
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kDt);
        ASSERT_TRUE(source->IsPlaying()) << "frame " << i;
    }
    audio->SetPaused(false);
    EXPECT_FLOAT_EQ(source->Time(), 0.f);
    // One less than a fresh start, because the uncounted start frame was used up during the pause.
    EXPECT_EQ(FramesPlaying(), 7);
}

TEST_F(SilentAudio, TimeSetBeforePlayChoosesTheStart) {
    source->SetTime(0.5f);
    source->Play();
    // Starting at 0.5 s, the frames stand at 0.5, 0.625, 0.75 and 0.875 s before the end.
    EXPECT_EQ(FramesPlaying(), 4);
}

TEST_F(SilentAudio, DisablingTheObjectStopsItsSounds) {
    source->SetLoop(true);
    source->Play();
    // A one-shot takes a voice of its own beside the main sound, hence two active voices.
    source->PlayOneShot(test::Sine(300.f, 1.f, 0.5f, 8000));
    EXPECT_EQ(audio->ActiveVoiceCount(), 2);
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
}

TEST_F(SilentAudio, DisabledSourcePlaysNothing) {
    LogCapture log;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled or inactive"));
}

TEST_F(SilentAudio, PlayOnAwakePlaysWhenEnabled) {
    // Created inactive so that the clip can be set before the object wakes; SetActive then starts
    // it, as play-on-awake is left at its default.
    auto& go = GameObject::Create("music", nullptr, false);
    auto& music = go.AddComponent<AudioSource>();
    music.SetClip(test::Sine(220.f, 1.f, 0.5f, 8000));
    EXPECT_FALSE(music.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SilentAudio, DestroyedSourceGivesItsVoiceBack) {
    // A looping sound does not run out, so its voice can come back only through the destruction.
    source->SetLoop(true);
    source->Play();
    Destroy(source->GetGameObject());
    engine.Frame(kDt);
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
}

TEST_F(SilentAudio, OneShotKeepsSourceBusyUntilItEnds) {
    source->PlayOneShot(test::Sine(300.f, 0.3f, 0.5f, 8000));
    EXPECT_TRUE(source->IsPlaying());
    // The frames stand at 0, 0.125 and 0.25 s; the fourth would be at 0.375 s, past the 0.3 s
    // length.
    EXPECT_EQ(FramesPlaying(), 3);
}

TEST_F(SilentAudio, ExhaustedVoicesRefuseWithAWarning) {
    LogCapture log;
    source->SetLoop(true);
    // No frame runs in this test, so none of these voices can end and make room. The extra
    // one-shot is refused, and the count stays at kVoices.
    for (int i = 0; i < IAudioBackend::kVoices; ++i) {
        source->PlayOneShot(source->Clip());
    }
    EXPECT_EQ(audio->ActiveVoiceCount(), IAudioBackend::kVoices);
    source->PlayOneShot(source->Clip());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "voices are busy"));
    EXPECT_EQ(audio->ActiveVoiceCount(), IAudioBackend::kVoices);
}

}  // namespace
}  // namespace engine
