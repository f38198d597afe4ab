/*
 * Emits, moves and draws camera-facing particles kept in one unordered array. Update scales the
 * frame time for Simulate, which ages and moves live particles, emits new ones by rate and by
 * burst through Emit and EmitOne, and runs the stop action once nothing is playing or alive.
 * Collect turns the array into quads. Play sets up the clock, the emission carry and the state
 * flags; Stop and Simulate wind the flags down.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kMaxParticles = 16383;  // four vertices each within one 16-bit indexed draw
constexpr float kGravity = 9.81f;

uint32_t NextAutoSeed() {
    // Different for every system, the same from run to run.
    static uint32_t state = 0x2545F491u;
    state = state * 1664525u + 1013904223u;
    return state;
}

void AddChildren(Transform& t, std::vector<ParticleSystem*>& out);

}  // namespace

ParticleSystem::ParticleSystem() : _random(NextAutoSeed()) {
    _particles.reserve(64);
}

// Reaches systems at any depth below this object, but not this one. Callers pass false for
// withChildren inside f, since a second descent would visit grandchildren again.
template <class F>
void ParticleSystem::ForChildren(F&& f) {
    // Children are few and this runs on state changes, not every frame.
    for (Transform* child : GetTransform().Children()) {
        std::vector<ParticleSystem*> found;
        AddChildren(*child, found);
        for (ParticleSystem* ps : found) {
            f(*ps);
        }
    }
}

namespace {
void AddChildren(Transform& t, std::vector<ParticleSystem*>& out) {
    if (auto* ps = t.GetGameObject().GetComponent<ParticleSystem>()) {
        out.push_back(ps);
    }
    for (Transform* child : t.Children()) {
        AddChildren(*child, out);
    }
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    // A call while playing restarts nothing, even for a non-looping system past its duration whose
    // last particles are still alive.
    if (!_playing) {
        _time = 0;
        _rateCarry = 0;
        _random.InitState(_autoSeed ? NextAutoSeed() : _seed);
        _playing = true;
        _emitting = true;
        _stoppedNotified = false;
        _particles.reserve(static_cast<size_t>(std::clamp(_main.maxParticles, 0, kMaxParticles)));
    }
    if (withChildren) {
        ForChildren([](ParticleSystem& ps) { ps.Play(false); });
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // Particles left alive keep moving in Simulate, which holds the stop action back until they
    // are gone. After a clear it still runs there, not here.
    _playing = false;
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        _particles.clear();
    }
    if (withChildren) {
        ForChildren([behavior](ParticleSystem& ps) { ps.Stop(false, behavior); });
    }
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    if (withChildren) {
        ForChildren([](ParticleSystem& ps) { ps.Clear(false); });
    }
}

void ParticleSystem::Emit(int count) {
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    // What does not fit is dropped, not deferred: with a maximum of 100 and 95 alive, Emit(10)
    // adds 5. A negative maximum counts as 0.
    const auto max = static_cast<size_t>(std::clamp(_main.maxParticles, 0, kMaxParticles));
    for (int i = 0; i < count && _particles.size() < max; ++i) {
        EmitOne(toWorld);
    }
}

void ParticleSystem::OnRendererEnable() {
    if (_main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnRendererDisable() {
    _particles.clear();
    _playing = false;
    _emitting = false;
    // Keeps Simulate from running the stop action for a system that was merely switched off; the
    // next Play clears the flag.
    _stoppedNotified = true;
}

void ParticleSystem::Update() {
    const float dt = _main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt * _main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negated test so that NaN becomes 0 too, along with negative steps.
    if (!(dt > 0.0f)) {
        dt = 0.0f;
    }
    Vector3 gravity{0, -kGravity * _main.gravityModifier, 0};
    if (_main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        // Local particles keep their velocity in the object's axes, so world down is turned into
        // them; done each step, this follows an object that rotates.
        gravity = Quaternion::Inverse(GetTransform().Rotation()) * gravity;
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it is aged in this step as
            // well.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (_playing) {
        // Both ends of the step are measured from the end of the start delay. With a delay of 0.5,
        // a clock of 0.49 and a step of 0.02, before is -0.01 and now is 0.01, so emission covers
        // 0 to 0.01.
        const float before = _time - _main.startDelay;
        _time += dt;
        const float now = _time - _main.startDelay;
        if (_emitting && now > 0.0f && _emission.enabled) {
            const float from = Mathf::Max(before, 0.0f);
            const float to = _main.loop ? now : Mathf::Min(now, _main.duration);
            if (to > from) {
                // The fraction is carried so that low rates still emit: at 10 per second and steps
                // of 0.04 the carry goes 0.4, 0.8, 1.2, which emits one and keeps 0.2.
                _rateCarry += _emission.rateOverTime.Evaluate(_random) * (to - from);
                const int n = static_cast<int>(_rateCarry);
                _rateCarry -= static_cast<float>(n);
                Emit(n);
                RunBursts(from, to);
            }
        }
        if (!_main.loop && now >= _main.duration) {
            _emitting = false;
            if (_particles.empty()) {
                _playing = false;
            }
        }
    }
    if (!_playing && _particles.empty() && !_stoppedNotified) {
        Finish();
    }
}

void ParticleSystem::RunBursts(float from, float to) {
    if (_emission.bursts.empty() || _main.duration <= 0.0f) {
        return;
    }
    // Looping bursts repeat every duration, and a step may straddle the seam: with a duration of
    // 2, a step from 1.9 to 2.1 covers cycles 0 and 1, so a burst at time 0 fires at 2.0.
    const int firstCycle = _main.loop ? static_cast<int>(Mathf::Floor(from / _main.duration)) : 0;
    const int lastCycle = _main.loop ? static_cast<int>(Mathf::Floor(to / _main.duration)) : 0;
    for (int c = firstCycle; c <= lastCycle; ++c) {
        const float base = static_cast<float>(c) * _main.duration;
        for (const ParticleBurst& b : _emission.bursts) {
            for (int k = 0; k < std::max(b.cycles, 1); ++k) {
                const float at = base + b.time + static_cast<float>(k) * b.interval;
                // Half open, so a burst that falls on the border of two steps fires in the later
                // one only.
                if (at >= from && at < to) {
                    const int count =
                        b.minCount >= b.maxCount ? b.minCount : _random.Range(b.minCount, b.maxCount + 1);
                    Emit(count);
                }
            }
        }
    }
}

void ParticleSystem::EmitOne(const Matrix4x4& toWorld) {
    Vector3 pos, dir = Vector3::Forward();
    const ParticleSystemShapeType shape = _shape.enabled ? _shape.shape : ParticleSystemShapeType::Point;
    switch (shape) {
        case ParticleSystemShapeType::Point:
            break;
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            pos = _random.InsideUnitSphere() * _shape.radius;
            if (shape == ParticleSystemShapeType::Hemisphere && pos.z < 0.0f) {
                pos.z = -pos.z;
            }
            dir = pos.SqrMagnitude() > 1e-12f ? pos.Normalized() : _random.OnUnitSphere();
            break;
        }
        case ParticleSystemShapeType::Cone: {
            const Vector2 c = _random.InsideUnitCircle();
            // One disc point sets both offset and tilt, so particles fan out from the axis: at
            // angle 45 t is 1, and a point on the rim leaves at 45 degrees. The clamp stays short
            // of 90, where the tangent is unbounded.
            const float t = Mathf::Tan(Mathf::Clamp(_shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            pos = {c.x * _shape.radius, c.y * _shape.radius, 0};
            dir = Vector3{c.x * t, c.y * t, 1}.Normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            pos = {(_random.Value() - 0.5f) * _shape.boxSize.x, (_random.Value() - 0.5f) * _shape.boxSize.y,
                   (_random.Value() - 0.5f) * _shape.boxSize.z};
            break;
    }
    if (_shape.randomDirection) {
        dir = _random.OnUnitSphere();
    }
    Particle p;
    // The floor keeps the division by lifetime in Collect finite. The draws from here on share one
    // random sequence, so reordering them changes what a fixed seed produces.
    p.lifetime = Mathf::Max(_main.startLifetime.Evaluate(_random), 1e-4f);
    const float speed = _main.startSpeed.Evaluate(_random);
    p.size = _main.startSize.Evaluate(_random);
    p.rotation = _main.startRotation.Evaluate(_random);
    p.color = _main.startColor.Evaluate(_random);
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        pos = toWorld.MultiplyPoint3x4(pos);
        // Normalized after the transform so that the object's scale does not alter the speed.
        dir = toWorld.MultiplyVector(dir).Normalized();
    }
    p.position = pos;
    p.velocity = dir * speed;
    _particles.push_back(p);
}

void ParticleSystem::Finish() {
    // Set before the action, since a callback may call Play, which resets the flag; setting it
    // afterwards would suppress the next stop action.
    _stoppedNotified = true;
    switch (_main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(&GetGameObject());
            break;
        case ParticleSystemStopAction::Callback:
            if (_onStopped) {
                _onStopped();
            }
            break;
    }
}

bool ParticleSystem::GetWorldBounds(BoundingBox& out) const {
    if (_particles.empty()) {
        return false;
    }
    const bool local = _main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    Vector3 min = local ? m.MultiplyPoint3x4(_particles[0].position) : _particles[0].position;
    Vector3 max = min;
    float size = 0;
    for (const Particle& p : _particles) {
        const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        min = Vector3::Min(min, w);
        max = Vector3::Max(max, w);
        size = Mathf::Max(size, Mathf::Abs(p.size));
    }
    // Size over lifetime may grow a particle: take the curve's largest key into account.
    float grow = 1.0f;
    if (_sizeOverLifetime.enabled) {
        for (const Keyframe& k : _sizeOverLifetime.size.Keys()) {
            grow = Mathf::Max(grow, Mathf::Abs(k.value));
        }
    }
    // A rotated square reaches half its diagonal, about 0.707 of its size, and 0.75 covers that
    // with a little spare: size 2 grown by 1.5 needs 2.12 and gets 2.25.
    const Vector3 pad = Vector3::One() * (size * grow * 0.75f);
    out.SetMinMax(min - pad, max + pad);
    return true;
}

void ParticleSystem::Collect(RenderCollector& out) {
    const int n = static_cast<int>(_particles.size());
    if (n == 0) {
        return;
    }
    const CameraView& view = out.View();
    RenderCollector::Geometry g =
        out.AddDynamic(n * 4, n * 6, DrawMaterial(), Block(), Matrix4x4::Identity());
    if (g.vertices == nullptr) {
        return;
    }
    const bool local = _main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const Vector3 normal = -view.forward;
    Vertex* v = g.vertices;
    uint16_t* idx = g.indices;
    for (int i = 0; i < n; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const float life = p.age / p.lifetime;
        float size = p.size;
        if (_sizeOverLifetime.enabled) {
            size *= _sizeOverLifetime.size.Evaluate(life);
        }
        Color color = p.color;
        if (_colorOverLifetime.enabled) {
            color = color * _colorOverLifetime.color.Evaluate(life);
        }
        const Vector3 centre = local ? m.MultiplyPoint3x4(p.position) : p.position;
        Vector3 right = view.right, up = view.up;
        if (p.rotation != 0.0f) {
            const float s = Mathf::Sin(p.rotation * Mathf::Deg2Rad),
                        c = Mathf::Cos(p.rotation * Mathf::Deg2Rad);
            // Turns the quad within the view plane: at 90 degrees its right becomes the view's up,
            // and its up the view's left.
            right = view.right * c + view.up * s;
            up = view.up * c - view.right * s;
        }
        const float h = size * 0.5f;
        const Vector3 r = right * h, u = up * h;
        const Color32 c32 = color.ToRGBA8();
        v[0] = {centre - r - u, normal, {0, 0}, c32};
        v[1] = {centre - r + u, normal, {0, 1}, c32};
        v[2] = {centre + r + u, normal, {1, 1}, c32};
        v[3] = {centre + r - u, normal, {1, 0}, c32};
        const auto b = static_cast<uint16_t>(i * 4);
        // Two clockwise triangles share the diagonal from corner 0 to corner 2; the second
        // particle uses 4, 5, 6 and 4, 6, 7. kMaxParticles keeps the largest index at 65531,
        // within 16 bits.
        idx[0] = b;
        idx[1] = static_cast<uint16_t>(b + 1);
        idx[2] = static_cast<uint16_t>(b + 2);
        idx[3] = b;
        idx[4] = static_cast<uint16_t>(b + 2);
        idx[5] = static_cast<uint16_t>(b + 3);
        v += 4;
        idx += 6;
    }
    out.CountParticles(n);
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() const {
    return Material::DefaultParticle();
}

}  // namespace engine
