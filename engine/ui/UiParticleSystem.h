#pragma once
// UiParticleSystem: a simple particle emitter drawn as UI quads in its canvas's order (sparkles on
// a reward). Particles start at the node's pivot within a circle of emitRadius, fly inside a cone
// around its up direction, fall with gravity, and fade and shrink from their start to end colour
// and size over their lifetime. It emits `rate` particles per second while emitting, plus a burst
// at each start; a non-looping system stops emitting after `duration`. Simulated in unscaled time
// by default, so it plays while the game is paused. Deterministic for a given seed.
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine::ui {

class UiParticleSystem : public Graphic {
public:
    struct Settings {
        float duration = 1.0f;
        bool looping = true;
        float rate = 10.0f;  // particles per second
        int burst = 0;       // at each Play
        int maxParticles = 200;
        float lifetime = 1.0f;
        float speed = 200.0f;         // units per second
        float spreadDegrees = 30.0f;  // half-angle of the emission cone around up
        float emitRadius = 0.0f;
        Vector2 gravity{0.0f, 0.0f};  // units per second squared
        float startSize = 20.0f;
        float endSize = 20.0f;
        Color startColor = Color::White();
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        bool unscaledTime = true;
        bool playOnEnable = true;
    };

    UiParticleSystem();

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    void SetSeed(uint32_t seed) { _random.InitState(seed); }

    // Starts emitting from the beginning (the burst included); live particles stay.
    void Play();
    // Freezes the simulation; Unpause continues emitting and moving.
    void Pause() { _paused = true; }
    void Unpause();
    // Stops emitting; live particles finish their lives. Clear removes them.
    void Stop() { _emitting = false; }
    void Clear();
    void Emit(int count);

    bool IsPlaying() const { return (_emitting || !_particles.empty()) && !_paused; }
    bool IsEmitting() const { return _emitting; }
    size_t ParticleCount() const { return _particles.size(); }
    // Advances the simulation by dt (the frame loop calls it in LateUpdate).
    void Simulate(float dt);

    const Texture* MainTexture() const override { return _sprite ? _sprite->texture.get() : nullptr; }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
    };

    Settings _settings;
    SpritePtr _sprite;
    Random _random{1};
    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _emitting = false;
    bool _paused = false;
};

}  // namespace engine::ui
