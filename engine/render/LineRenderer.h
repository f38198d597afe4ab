#pragma once
// LineRenderer: a camera-facing strip through a list of points (a laser's two points, debug lines),
// its width and colour running from the start values to the end values along the points.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

#include <vector>

namespace engine {

class LineRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const Vector3* positions, int count);

    // Points in world space (default) or in the object's own space.
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool world) { _worldSpace = world; }

    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end) {
        _startColor = start;
        _endColor = end;
    }

    bool GetWorldBounds(BoundingBox& out) const override;

protected:
    void Collect(RenderCollector& out) override;
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    void BuildPoints() const;

    std::vector<Vector3> _positions;
    bool _worldSpace = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    mutable std::vector<RibbonPoint> _points;
};

}  // namespace engine
