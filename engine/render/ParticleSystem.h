#pragma once
// ParticleSystem: CPU particles drawn as camera-facing quads, one draw per system and camera.
// Emission by rate over time and by bursts, a start lifetime, speed, size, rotation and colour
// (each a constant or a random pick between two values), gravity, an emitter shape, size and colour
// over each particle's life, simulation in scaled time (unscaled on request), in the system's own
// space or the world's. A fixed seed (SetUseAutoRandomSeed(false)) makes every Play repeat the
// same particles.
//
// States: Play starts (or resumes) emission; a system that is not looping stops emitting after
// `duration` and stops once its last particle has died. Stop stops emission at once (IsPlaying
// turns false) and, with StopEmittingAndClear, removes the live particles too; otherwise they live
// out their lifetime. When a system has stopped and its last particle has died, its stop action
// runs (disable or destroy the object, or the callback). Disabling the object clears it;
// enabling it again plays it when playOnAwake is set.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A constant (min == max) or a uniform pick in [min, max] per particle.
struct MinMaxCurve {
    float min = 0;
    float max = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float a, float b) : min(a), max(b) {}
    float Evaluate(IRandom& random) const { return min == max ? min : random.Range(min, max); }
};

// A constant colour or a random blend between two.
struct MinMaxGradient {
    Color min = Color::White();
    Color max = Color::White();
    MinMaxGradient() = default;
    MinMaxGradient(Color constant) : min(constant), max(constant) {}
    MinMaxGradient(Color a, Color b) : min(a), max(b) {}
    Color Evaluate(IRandom& random) const { return min == max ? min : Color::Lerp(min, max, random.Value()); }
};

enum class ParticleSystemStopAction : uint8_t { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior : uint8_t { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace : uint8_t { Local, World };
enum class ParticleSystemShapeType : uint8_t { Point, Sphere, Hemisphere, Cone, Box };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
};

class ParticleSystem final : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f};  // degrees about the view axis
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;  // times 9.81 units per second squared, downward
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;  // at most 16383 (one draw's worth)
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone: degrees from the axis at the rim
        Vector3 boxSize = Vector3::One();
        bool randomDirection = false;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color;
    };

    ParticleSystem();

    MainModule& Main() { return _main; }
    EmissionModule& Emission() { return _emission; }
    ShapeModule& Shape() { return _shape; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }

    // Also plays, stops or clears the particle systems of the children when asked.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsStopped() const { return !_playing && _particles.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds since Play, the start delay included.
    float Time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }

    uint32_t RandomSeed() const { return _seed; }
    // Takes effect at once (for Emit) and at every Play while the automatic seed is off.
    void SetRandomSeed(uint32_t seed) {
        _seed = seed;
        _random.InitState(seed);
    }
    bool UseAutoRandomSeed() const { return _autoSeed; }
    void SetUseAutoRandomSeed(bool automatic) { _autoSeed = automatic; }

    // Runs with the Callback stop action.
    void SetStoppedCallback(std::function<void()> callback) { _onStopped = std::move(callback); }

    bool GetWorldBounds(BoundingBox& out) const override;

protected:
    void Update() override;
    void Collect(RenderCollector& out) override;
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    void OnRendererEnable() override;
    void OnRendererDisable() override;
    void Simulate(float dt);
    void EmitOne(const Matrix4x4& toWorld);
    void RunBursts(float from, float to);
    void Finish();
    template <class F>
    void ForChildren(F&& f);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    SizeOverLifetimeModule _sizeOverLifetime;
    ColorOverLifetimeModule _colorOverLifetime;
    std::vector<Particle> _particles;
    Random _random;
    uint32_t _seed = 0;
    bool _autoSeed = true;
    bool _playing = false;
    bool _emitting = false;
    bool _stoppedNotified = true;
    float _time = 0;       // since Play, including the start delay
    float _rateCarry = 0;  // fraction of a particle owed by the rate
    BoundingBox _bounds;
    std::function<void()> _onStopped;
};

}  // namespace engine
