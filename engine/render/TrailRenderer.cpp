/*
 * Records where a moving object has been and turns those timed points into a ribbon whose width
 * and colour follow their age. LateUpdate drops expired entries of _points and appends new ones,
 * oldest first. For each camera GetWorldBounds rebuilds _ribbon through BuildPoints and Collect
 * then hands that same buffer to WriteRibbon, so the bounds have to be asked for first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMaxPoints = 1024;
}

TrailRenderer::TrailRenderer() {
    _points.reserve(64);
    _ribbon.reserve(65);
}

void TrailRenderer::SetColor(Color color) {
    Gradient g;
    g.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{color.a, 0.0f}, {0.0f, 1.0f}});
    _gradient = std::move(g);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return Vector3::Zero();
    }
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    size_t expired = 0;
    // Points are stored in time order, so the scan can stop at the first one young enough to stay.
    while (expired < _points.size() && now - _points[expired].time > static_cast<double>(_time)) {
        ++expired;
    }
    if (expired > 0) {
        _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
    }
    if (!_emitting) {
        return;
    }
    const Vector3 here = GetTransform().Position();
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= _minVertexDistance) {
        // At 1024 points the oldest gives way, so a long-lived trail can't grow without bound.
        if (_points.size() >= kMaxPoints) {
            _points.erase(_points.begin());
        }
        _points.push_back({here, now});
    }
}

void TrailRenderer::BuildPoints() const {
    _ribbon.clear();
    const double now = Time::TimeSinceStart();
    // A _time of 0 or less would break the division by span. With _time 5, a point 2 seconds old
    // has age 0.4 and, at the default widths, width 1 + (0 - 1) * 0.4 = 0.6.
    const float span = _time > 0.0f ? _time : 1.0f;
    auto add = [&](Vector3 position, double time) {
        const float age = Mathf::Clamp01(static_cast<float>(now - time) / span);
        RibbonPoint p;
        p.position = position;
        p.width = _startWidth + (_endWidth - _startWidth) * age;
        p.color = _gradient.Evaluate(age);
        p.u = age;
        _ribbon.push_back(p);
    };
    for (const Point& p : _points) {
        add(p.position, p.time);
    }
    // The head follows the object between recorded points.
    const Vector3 head = GetTransform().Position();
    if (_emitting && (_points.empty() || _points.back().position != head)) {
        add(head, now);
    }
}

bool TrailRenderer::GetWorldBounds(BoundingBox& out) const {
    BuildPoints();
    return RibbonBounds(_ribbon.data(), static_cast<int>(_ribbon.size()), out);
}

void TrailRenderer::Collect(RenderCollector& out) {
    // GetWorldBounds has just built the points for this camera.
    WriteRibbon(out, _ribbon.data(), static_cast<int>(_ribbon.size()), DrawMaterial(), Block());
}

const std::shared_ptr<Material>& TrailRenderer::DefaultMaterial() const {
    return Material::DefaultLine();
}

}  // namespace engine
