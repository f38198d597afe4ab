/*
 * Stores the line's points and turns them into ribbon points, which the shared ribbon code
 * measures and draws. Bounds and drawing each rebuild them first, so changes to points, width or
 * transform need no dirty flag.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on '{}': position {} is outside 0..{}", Name(), index, PositionCount() - 1);
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return Vector3::Zero();
    }
    return _positions[static_cast<size_t>(index)];
}

// Replaces the whole list; positions must hold at least count points.
void LineRenderer::SetPositions(const Vector3* positions, int count) {
    if (count < 0) {
        count = 0;
    }
    _positions.assign(positions, positions + count);
}

void LineRenderer::BuildPoints() const {
    const size_t n = _positions.size();
    _points.resize(n);
    if (n == 0) {
        return;
    }
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (size_t i = 0; i < n; ++i) {
        // Runs from 0 to 1 by index, not by distance: the third of five points gets 0.5, so widths
        // 0.1 to 0.3 give 0.2 there. A single point gets 0, avoiding a division by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        RibbonPoint& p = _points[i];
        p.position = _worldSpace ? _positions[i] : m.MultiplyPoint3x4(_positions[i]);
        // Object scale moves local points but does not change the width.
        p.width = _startWidth + (_endWidth - _startWidth) * t;
        p.color = Color::LerpUnclamped(_startColor, _endColor, t);
        p.u = t;
    }
}

bool LineRenderer::GetWorldBounds(BoundingBox& out) const {
    BuildPoints();
    return RibbonBounds(_points.data(), static_cast<int>(_points.size()), out);
}

void LineRenderer::Collect(RenderCollector& out) {
    BuildPoints();
    WriteRibbon(out, _points.data(), static_cast<int>(_points.size()), DrawMaterial(), Block());
}

const std::shared_ptr<Material>& LineRenderer::DefaultMaterial() const {
    return Material::DefaultLine();
}

}  // namespace engine
