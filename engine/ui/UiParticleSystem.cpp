/*
 * Simulates small sprite particles on the CPU and draws them as one graphic's quads. Play resets
 * the clock and emits the burst; LateUpdate then passes the frame time to Simulate, which ages and
 * moves particles, emits new ones and marks the vertices dirty so that OnPopulateMesh can write
 * one quad per particle. Positions are in the graphic's local space.
 */
#include "engine/ui/UiParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

UiParticleSystem::UiParticleSystem() {
    InitRaycastTarget(false);
    _particles.reserve(static_cast<size_t>(_settings.maxParticles));
}

void UiParticleSystem::SetSprite(SpritePtr sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void UiParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (_settings.playOnEnable) {
        Play();
    }
}

// Particles still alive from an earlier run stay; Clear removes them.
void UiParticleSystem::Play() {
    _paused = false;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
    Emit(_settings.burst);
}

// Unlike Play, keeps the clock and the emission debt and adds no burst.
void UiParticleSystem::Unpause() {
    _paused = false;
    _emitting = true;
}

void UiParticleSystem::Clear() {
    _particles.clear();
    SetVerticesDirty();
}

void UiParticleSystem::Emit(int count) {
    const float half = _settings.spreadDegrees * Mathf::Deg2Rad;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.maxParticles; ++i) {
        // Angles centre on straight up: a spread of 30 degrees gives 60 to 120, so spreadDegrees
        // is the half-angle.
        const float angle = 0.5f * Mathf::PI + _random.Range(-half, half);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        const Vector2 offset = _random.InsideUnitCircle() * _settings.emitRadius;
        _particles.push_back({offset, direction * _settings.speed, 0.0f, _settings.lifetime});
    }
    if (count > 0) {
        SetVerticesDirty();
    }
}

void UiParticleSystem::LateUpdate() {
    Simulate(_settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UiParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0.0f) {
        return;
    }
    const bool hadParticles = !_particles.empty();
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is stepped next.
            // This avoids shifting the vector but changes the drawing order.
            _particles[i] = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emission follows the movement step, so new particles first move on the next call.
    if (_emitting) {
        _time += dt;
        _emitDebt += _settings.rate * dt;
        // Only whole particles are emitted and the fraction carries over: rate 10 and dt 0.25 give
        // a debt of 2.5, so 2 are emitted and 0.5 is kept. Those that maxParticles turns away are
        // not carried over.
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        if (!_settings.looping && _time >= _settings.duration) {
            _emitting = false;
        } else if (_settings.looping && _time >= _settings.duration) {
            // Keeps the overshoot: a duration of 1 reached at 1.05 restarts at 0.05.
            _time -= _settings.duration;
        }
    }
    // hadParticles covers the step in which the last particle dies, when the old quads must still
    // be removed.
    if (hadParticles || !_particles.empty()) {
        SetVerticesDirty();
    }
}

void UiParticleSystem::OnPopulateMesh(UiMesh& mesh) {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect uv = _sprite ? _sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    mesh.Reserve(_particles.size());
    for (const Particle& p : _particles) {
        // A zero lifetime counts as fully aged, which avoids dividing by zero.
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        const float size = Mathf::LerpUnclamped(_settings.startSize, _settings.endSize, t);
        const Color color = Color::LerpUnclamped(_settings.startColor, _settings.endColor, t) * GetColor();
        mesh.AddRect({p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size}, uv, color);
    }
}

}  // namespace engine::ui
