/*
 * Synthesises the game's clips sample by sample. Small stateful generators (Noise, PinkNoise, Osc)
 * feed Biquad filters and Adsr envelopes, and each Make function mixes them into a float buffer
 * that Finish scales and turns into a clip. Generators and filters carry state from one sample to
 * the next, so loops must run in order and call each one once per sample. MakeSong renders four
 * bars and tiles the resulting PCM to full length. ClipRecipes pairs each key with its maker, and
 * RegisterClips passes those pairs to the engine.
 */
#include "content/audio/ClipRecipes.h"

#include "engine/audio/AudioClipRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace content {

namespace {

constexpr float kRate = static_cast<float>(kClipFrequency);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest whole sample for non-negative lengths: 0.06 s gives 2646.
int Samples(float seconds) {
    return static_cast<int>(seconds * kRate + 0.5f);
}

// A fixed-seed generator: the same noise on every run and every machine.
class Noise {
public:
    // The multiply spreads neighbouring seeds such as 1, 2 and 3 far apart. Unsigned wrap-around
    // is intended, here and in Next.
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 gives 0
        // up to just under 2, so the result lies in [-1, 1).
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t _state;
};

// Paul Kellet's economical pink filter over white noise.
class PinkNoise {
public:
    explicit PinkNoise(uint32_t seed) : _white(seed) {}
    // Three leaky sums with slow, medium and fast decay, plus a little raw white noise,
    // approximate a spectrum that falls with frequency. The sum can go well past 1 before the
    // 0.25, so the level is only rough and Finish sets the final one.
    float Next() {
        const float w = _white.Next();
        _b0 = 0.99765f * _b0 + w * 0.0990460f;
        _b1 = 0.96300f * _b1 + w * 0.2965164f;
        _b2 = 0.57000f * _b2 + w * 1.0526913f;
        return (_b0 + _b1 + _b2 + w * 0.1848f) * 0.25f;
    }

private:
    Noise _white;
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// A phase accumulator; each shape reads it in 0..1.
struct Osc {
    float phase = 0;
    // Returns the phase before advancing it, so a new oscillator starts at 0. Because phase
    // accumulates, changing hz between samples bends the pitch without a jump in the wave. Every
    // shape calls Step, so calling two shapes on one Osc for the same sample would advance it
    // twice.
    float Step(float hz) {
        const float p = phase;
        phase += hz / kRate;
        phase -= std::floor(phase);
        return p;
    }
    float Sine(float hz) { return std::sin(kTwoPi * Step(hz)); }
    float Pulse(float hz, float duty) { return Step(hz) < duty ? 1.0f : -1.0f; }
    float Square(float hz) { return Pulse(hz, 0.5f); }
    // Starts at -1, crosses 0 at phase 0.25, peaks at 1 at 0.5 and returns to -1.
    float Triangle(float hz) {
        const float p = Step(hz);
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
    float Saw(float hz) { return 2.0f * Step(hz) - 1.0f; }
};

// A biquad (RBJ cookbook): low-pass, high-pass or band-pass at a centre, retunable per sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float hz, float q = 0.707f) : _kind(kind) { Tune(hz, q); }
    // Recomputes the coefficients but leaves the sample history alone, so a sweep can retune on
    // every sample without restarting the filter. q divides, so it must not be zero.
    void Tune(float hz, float q = 0.707f) {
        // The cap of 0.45 of the rate, 19845 Hz, keeps the angle below pi. Beyond pi the sine, and
        // with it alpha, would turn negative and the filter would become unstable.
        const float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float b0, b1, b2;
        switch (_kind) {
            case Kind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const float a0 = 1 + alpha;
        // Everything is divided by a0, so Run needs no division per sample.
        _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = -2 * cw / a0, _a2 = (1 - alpha) / a0;
    }
    float Run(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        // The older slots are filled first; assigning _x1 or _y1 earlier would lose the value that
        // _x2 or _y2 needs.
        _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
        return y;
    }

private:
    Kind _kind;
    float _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Attack, decay, sustain level and release in ms, for a note held `holdMs` from its start.
float Adsr(float tMs, float attack, float decay, float sustain, float release, float holdMs) {
    float level;
    if (tMs < attack) {
        level = attack > 0 ? tMs / attack : 1.0f;
    } else if (tMs < attack + decay) {
        level = 1.0f - (1.0f - sustain) * (tMs - attack) / decay;
    } else {
        level = sustain;
    }
    // The release scales whatever level the note has reached, so a note let go during its decay
    // fades from there instead of jumping to the sustain level. A zero release cuts it at once.
    if (tMs > holdMs) {
        const float r = release > 0 ? 1.0f - (tMs - holdMs) / release : 0.0f;
        level *= std::max(r, 0.0f);
    }
    return level;
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz and 81 gives 880 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Scales the clip so that its loudest sample sits at 0.9: never clipped, never too quiet.
std::shared_ptr<engine::AudioClip> Finish(std::string_view key, std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0) {
        const float gain = 0.9f / peak;
        for (float& s : samples) {
            s *= gain;
        }
    }
    return engine::AudioClip::FromSamples(std::string(key), samples, 1, kClipFrequency);
}

// ---- sound effects ---------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> MakeClick() {
    std::vector<float> s(static_cast<size_t>(Samples(0.045f)));
    Noise noise(1);
    Osc tone;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float click = t < 0.002f ? noise.Next() * (1.0f - t / 0.002f) * 0.5f : 0.0f;
        const float body = tone.Sine(1200.0f) * std::max(0.0f, 1.0f - t / 0.04f);
        s[i] = click + body;
    }
    return Finish("clip_click", s);
}

// The tone glides from 660 to 880 Hz. The factor 20 makes the edge ramps 5% of the clip each, 3 ms
// of the 60, which avoids clicks at both ends.
std::shared_ptr<engine::AudioClip> MakeTab() {
    std::vector<float> s(static_cast<size_t>(Samples(0.06f)));
    Osc tone;
    for (size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        s[i] = tone.Sine(660.0f + 220.0f * u) * std::min(1.0f, std::min(u, 1.0f - u) * 20.0f);
    }
    return Finish("clip_tab", s);
}

// For 80 ms a square wave climbs from 330 to 660 Hz while dropping to half its level. The 2 kHz
// ping runs all through and decays to about 1.5% of its starting level by the end.
std::shared_ptr<engine::AudioClip> MakeEquip() {
    std::vector<float> s(static_cast<size_t>(Samples(0.14f)));
    Osc body, ping;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = std::min(t / 0.08f, 1.0f);
        const float square = t < 0.08f ? body.Square(330.0f * (1.0f + u)) * 0.35f * (1.0f - u * 0.5f) : 0.0f;
        const float metal = ping.Sine(2000.0f) * std::exp(-t * 30.0f) * 0.6f;
        s[i] = square + metal;
    }
    return Finish("clip_equip", s);
}

// The band-pass centre tracks one octave above the saw: halfway through, the saw is at 440 Hz and
// the centre at 880 Hz. The constructor's 1000 Hz is replaced before the first sample is filtered.
// The last 10% fades out.
std::shared_ptr<engine::AudioClip> MakeUpgrade() {
    std::vector<float> s(static_cast<size_t>(Samples(0.3f)));
    Osc saw;
    Biquad band(Biquad::Kind::BandPass, 1000.0f, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        const float hz = 220.0f * std::pow(4.0f, u);  // 220 to 880 Hz
        band.Tune(hz * 2.0f, 1.2f);
        s[i] = band.Run(saw.Saw(hz)) * std::min(1.0f, (1.0f - u) * 10.0f);
    }
    return Finish("clip_upgrade", s);
}

// A 25 ms noise burst gives the attack, while a square wave falling from 220 to 110 Hz carries the
// body and fades to nothing at the end of the clip.
std::shared_ptr<engine::AudioClip> MakeShot() {
    std::vector<float> s(static_cast<size_t>(Samples(0.08f)));
    Noise noise(2);
    Osc square;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / 0.08f;
        const float burst = t < 0.025f ? noise.Next() * (1.0f - t / 0.025f) : 0.0f;
        s[i] = burst * 0.7f + square.Square(220.0f - 110.0f * u) * 0.4f * (1.0f - u);
    }
    return Finish("clip_shot", s);
}

// Noise with the content below about 3 kHz reduced, faded linearly over its 20 ms.
std::shared_ptr<engine::AudioClip> MakeHit() {
    std::vector<float> s(static_cast<size_t>(Samples(0.02f)));
    Noise noise(3);
    Biquad high(Biquad::Kind::HighPass, 3000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        s[i] = high.Run(noise.Next()) * (1.0f - u);
    }
    return Finish("clip_hit", s);
}

std::shared_ptr<engine::AudioClip> MakePickup() {
    std::vector<float> s(static_cast<size_t>(Samples(0.1f)));
    Osc tone;
    // 2205 samples, exactly half of the clip's 4410. The modulo below relies on this: a length
    // that was not twice half would start a stray third note.
    const int half = Samples(0.05f);
    for (size_t i = 0; i < s.size(); ++i) {
        const int inNote = static_cast<int>(i) % half;
        // Each note ramps over 80 samples, about 1.8 ms, at both ends. The pitch changes where the
        // fade is 0, which hides the step.
        const float fade =
            std::min(1.0f, std::min(static_cast<float>(inNote), static_cast<float>(half - inNote)) / 80.0f);
        s[i] = tone.Sine(static_cast<int>(i) < half ? 988.0f : 1319.0f) * fade;
    }
    return Finish("clip_pickup", s);
}

// Three 40 ms notes, then 150 ms of fading high noise, which together fill the 270 ms. Changing
// one of these lengths means changing the buffer length and the 120 and 150 below with it.
std::shared_ptr<engine::AudioClip> MakeLootUp() {
    std::vector<float> s(static_cast<size_t>(Samples(0.27f)));
    const int notes[3] = {72, 76, 79};  // C5, E5, G5
    Osc square, sine;
    Noise noise(4);
    Biquad shimmer(Biquad::Kind::HighPass, 6000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float tMs = static_cast<float>(i) / kRate * 1000.0f;
        float v = 0;
        if (tMs < 120.0f) {
            // At 85 ms n is 2 and the note is 5 ms old, so its envelope is 0.95. The cap at 2
            // keeps the index inside notes.
            const int n = std::min(static_cast<int>(tMs / 40.0f), 2);
            const float hz = Midi(notes[n]);
            // The 60 ms decay outlasts the 40 ms slot, so each note is still sounding when the
            // next one takes over.
            const float env = Adsr(tMs - 40.0f * static_cast<float>(n), 2.0f, 60.0f, 0.0f, 0.0f, 1e9f);
            v = (square.Square(hz) * 0.3f + sine.Sine(hz) * 0.7f) * env;
        }
        if (tMs >= 120.0f) {
            v += shimmer.Run(noise.Next()) * 0.4f * (1.0f - (tMs - 120.0f) / 150.0f);
        }
        s[i] = v;
    }
    return Finish("clip_loot_up", s);
}

std::shared_ptr<engine::AudioClip> MakeLootOpen() {
    std::vector<float> s(static_cast<size_t>(Samples(1.06f)));
    Noise noise(5);
    Biquad sweep(Biquad::Kind::LowPass, 4000.0f);
    // One oscillator per chord note, since each pitch has to accumulate its own phase.
    Osc chord[4];
    const int notes[4] = {72, 76, 79, 84};  // C5, E5, G5, C6
    for (size_t i = 0; i < s.size(); ++i) {
        const float tMs = static_cast<float>(i) / kRate * 1000.0f;
        float v = 0;
        if (tMs < 250.0f) {
            const float u = tMs / 250.0f;
            sweep.Tune(4000.0f * std::pow(0.1f, u));  // 4 kHz down to 400 Hz
            v = sweep.Run(noise.Next()) * (1.0f - u);
        } else {
            // The chord's envelope counts from the end of the sweep. Its 5 ms attack and 800 ms
            // decay finish at 1055 ms, just inside the 1060 ms clip.
            const float env = Adsr(tMs - 250.0f, 5.0f, 800.0f, 0.0f, 0.0f, 1e9f);
            for (int n = 0; n < 4; ++n) {
                v += chord[n].Triangle(Midi(notes[n])) * 0.25f * env;
            }
        }
        s[i] = v;
    }
    return Finish("clip_loot_open", s);
}

// The seed changes both the noise and the starting point of the swell, so beds made with different
// seeds differ in texture and in when they gust.
std::shared_ptr<engine::AudioClip> MakeWind(std::string_view key, uint32_t seed) {
    std::vector<float> s(static_cast<size_t>(Samples(4.0f)));
    PinkNoise pink(seed);
    // low removes what lies below 300 Hz and high removes what lies above 800 Hz; in series they
    // leave the band between.
    Biquad low(Biquad::Kind::HighPass, 300.0f), high(Biquad::Kind::LowPass, 800.0f);
    const float lfoPhase = static_cast<float>(seed) * 0.37f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The swell moves between 0.2 and 1.0, with one cycle about every 3.3 s.
        const float lfo = 0.6f + 0.4f * std::sin(kTwoPi * 0.3f * t + lfoPhase);
        const float edge = std::min(1.0f, std::min(t, 4.0f - t) / 0.25f);  // no click between beds
        s[i] = high.Run(low.Run(pink.Next())) * lfo * edge;
    }
    return Finish(key, s);
}

// ---- music -----------------------------------------------------------------------------------

struct Song {
    std::string_view key;
    float bpm;
    int bars;
    int chords[4];  // root notes (MIDI), minor when negative offset flagged below
    // One flag per chord: true puts the third 3 semitones above the root, false puts it 4 above.
    bool minor[4];
};

// One bar per chord, four beats a bar; the voices are written from the chord's tones. The four-bar
// phrase is the whole song's pattern, so it is made once and repeated: a track takes a sixteenth of
// the time to make.
std::shared_ptr<engine::AudioClip> MakeSong(const Song& song, int style) {
    const float beat = 60.0f / song.bpm;
    // Sixteen beats are the four bars of the phrase: at 112 bpm that is about 8.57 s, or 378000
    // samples.
    const int total = Samples(beat * 16.0f);
    std::vector<float> s(static_cast<size_t>(total));
    Osc lead, bass, arp, kick, pad[3];
    // The tempo doubles as the seed. Snare and hats both draw from this one generator.
    Noise noise(static_cast<uint32_t>(song.bpm));
    Biquad hat(Biquad::Kind::HighPass, 7000.0f);
    Biquad bassLow(Biquad::Kind::LowPass, 900.0f);
    const int melody[8] = {2, 1, 0, 1, 2, 2, 1, 0};  // chord-tone steps of the lead, one per half beat pair
    for (int i = 0; i < total; ++i) {
        // A run that ends while a track is being made does not wait for it.
        if (i % 4096 == 0 && engine::AudioClipRegistry::MakingCancelled()) {
            return nullptr;
        }
        const float t = static_cast<float>(i) / kRate;
        const float beats = t / beat;
        const int bar = static_cast<int>(beats / 4.0f);
        const float inBeat = beats - std::floor(beats);
        const int beatIndex = static_cast<int>(beats) % 4;
        const int chord = bar % 4;
        const int root = song.chords[chord];
        const int third = root + (song.minor[chord] ? 3 : 4);
        // Root 60 with a major third gives 60, 64, 67; root 57 with a minor third gives 57, 60,
        // 64.
        const int tones[3] = {root, third, root + 7};
        const float beatMs = inBeat * beat * 1000.0f;
        float v = 0;

        // Bass: the root, an octave down, on every beat.
        const float bassHz = Midi(root - 24);
        // beat is in seconds, so beat * 900 is 90% of the beat in ms; the release begins there.
        const float bassEnv = Adsr(beatMs, 5.0f, 120.0f, 0.6f, 60.0f, beat * 900.0f);
        if (style == 1) {
            v += bassLow.Run(bass.Saw(bassHz)) * 0.35f * bassEnv;
        } else {
            v += bass.Triangle(bassHz) * 0.4f * bassEnv;
        }

        // Lead: a chord tone an octave up, two notes a beat.
        const float half = beats * 2.0f;
        const float inHalf = half - std::floor(half);
        // The index moves every half beat, so the eight steps fill one bar and the figure repeats
        // in each. Steps 0, 1 and 2 are root, third and fifth.
        const int step = melody[static_cast<int>(half) % 8];
        const float leadHz = Midi(tones[step] + 12);
        // Half a beat lasts beat * 500 ms, and the note is held for 80% of it.
        const float leadEnv = Adsr(inHalf * beat * 500.0f, 8.0f, 80.0f, 0.5f, 40.0f, beat * 400.0f);
        if (style == 0) {
            v += lead.Pulse(leadHz, 0.25f) * 0.12f * leadEnv;
        } else if (style == 1) {
            const float vibrato = 1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t);
            v += lead.Square(leadHz * vibrato) * 0.1f * leadEnv;
        } else {
            // Pads: the chord held all bar, swelling in over 2 s.
            const float barT = beats - static_cast<float>(bar) * 4.0f;
            // barT is in beats, hence the multiplication by beat to get seconds. The swell
            // restarts at 0 in every bar, which covers the change of chord.
            const float swell = std::min(1.0f, barT * beat / 2.0f);
            for (int n = 0; n < 3; ++n) {
                v += pad[n].Sine(Midi(tones[n])) * 0.12f * swell;
            }
        }

        // Arpeggio: the chord's tones two octaves up, four a beat.
        const float quarter = beats * 4.0f;
        const float inQuarter = quarter - std::floor(quarter);
        // Three tones against sixteen steps a bar, and the count is not reset at the bar line: bar
        // 0 starts on the root, bar 1 on the third.
        const float arpHz = Midi(tones[static_cast<int>(quarter) % 3] + 24);
        const float arpEnv = Adsr(inQuarter * beat * 250.0f, 2.0f, 50.0f, 0.2f, 20.0f, beat * 200.0f);
        v += (style == 2 ? arp.Triangle(arpHz) : arp.Pulse(arpHz, 0.125f)) * 0.06f * arpEnv;

        // Drums: kick on 1 and 3 (soft, and alone, in the slow song), snare on 2 and 4, hats on the
        // off-beats.
        if (beatIndex % 2 == 0 && beatMs < 120.0f) {
            const float u = beatMs / 120.0f;
            const float hz = 150.0f * std::pow(0.3f, u);  // 150 down to 45 Hz
            // The oscillator's phase carries over from the previous kick, so hits need not start
            // at the same point of the wave.
            v += kick.Sine(hz) * (style == 2 ? 0.3f : 0.5f) * (1.0f - u);
        }
        if (style != 2 && beatIndex % 2 == 1 && beatMs < 90.0f) {
            v += noise.Next() * 0.18f * (1.0f - beatMs / 90.0f);
        }
        // Negative in the first half of the beat, so the hat opens exactly on the half beat and
        // lasts 30 ms.
        const float offMs = (inBeat - 0.5f) * beat * 1000.0f;
        if (style != 2 && offMs >= 0.0f && offMs < 30.0f) {
            v += hat.Run(noise.Next()) * 0.12f * (1.0f - offMs / 30.0f);
        }
        s[static_cast<size_t>(i)] = v;
    }
    std::shared_ptr<engine::AudioClip> phrase = Finish(song.key, s);
    const int length = Samples(beat * 4.0f * static_cast<float>(song.bars));
    std::vector<int16_t> pcm(static_cast<size_t>(length));
    // The phrase is already scaled and in 16 bits, so it is copied as it is and every repeat has
    // the same loudness.
    const std::vector<int16_t>& once = phrase->Data();
    for (size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = once[i % once.size()];
    }
    return engine::AudioClip::FromPcm16(std::string(song.key), std::move(pcm), 1, kClipFrequency);
}

std::shared_ptr<engine::AudioClip> MakeOpenSkies() {
    // C-G-Am-F
    return MakeSong({kMusicOpenSkies, 112.0f, 64, {60, 55, 57, 53}, {false, false, true, false}}, 0);
}
std::shared_ptr<engine::AudioClip> MakeCanyonRun() {
    // Am-F-C-G
    return MakeSong({kMusicCanyonRun, 126.0f, 64, {57, 53, 60, 55}, {true, false, false, false}}, 1);
}
std::shared_ptr<engine::AudioClip> MakePolarLights() {
    // Dm-C-G-Dm
    return MakeSong({kMusicPolarLights, 96.0f, 48, {62, 60, 55, 62}, {true, false, false, true}}, 2);
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The winds use lambdas because MakeWind takes arguments; having no captures, they convert to the
// plain function pointer that ClipRecipe stores. A maker that names its own clip must use the same
// key as its entry here.
const std::vector<ClipRecipe>& ClipRecipes() {
    static const std::vector<ClipRecipe> recipes{
        {kMusicOpenSkies, &MakeOpenSkies},
        {kMusicCanyonRun, &MakeCanyonRun},
        {kMusicPolarLights, &MakePolarLights},
        {"clip_loot_up", &MakeLootUp},
        {"clip_loot_open", &MakeLootOpen},
        {"clip_click", &MakeClick},
        {"clip_tab", &MakeTab},
        {"clip_equip", &MakeEquip},
        {"clip_upgrade", &MakeUpgrade},
        {"clip_shot", &MakeShot},
        {"clip_hit", &MakeHit},
        {"clip_pickup", &MakePickup},
        {kAmbientKeys[0], [] { return MakeWind(kAmbientKeys[0], 11); }},
        {kAmbientKeys[1], [] { return MakeWind(kAmbientKeys[1], 12); }},
        {kAmbientKeys[2], [] { return MakeWind(kAmbientKeys[2], 13); }},
    };
    return recipes;
}

// Passes on keys and function pointers only; no samples are computed here.
void RegisterClips() {
    for (const ClipRecipe& recipe : ClipRecipes()) {
        engine::AudioClipRegistry::Register(std::string(recipe.key), recipe.make);
    }
}

}  // namespace content
