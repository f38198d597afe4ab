#pragma once
// TrailRenderer: a camera-facing strip behind a moving object. Every frame (after LateUpdate
// moves) it adds a point when the object has moved at least minVertexDistance since the last one;
// points older than `time` seconds of game time fall away. Width and colour run from the head
// (the object, 0) to the tail (the oldest point, 1) by age.
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

#include <vector>

namespace engine {

class TrailRenderer final : public Renderer {
public:
    TrailRenderer();

    float TrailTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    const Gradient& ColorGradient() const { return _gradient; }
    void SetColorGradient(Gradient gradient) { _gradient = std::move(gradient); }
    // One colour along the whole trail, fading to transparent at the tail.
    void SetColor(Color color);

    // While false, no points are added (the existing ones still age away).
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Removes every point (a pooled projectile does this when it returns).
    void Clear() { _points.clear(); }

    // Recorded points, oldest first (the head, at the object, is not among them).
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;

    bool GetWorldBounds(BoundingBox& out) const override;

protected:
    void LateUpdate() override;
    void Collect(RenderCollector& out) override;
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    void BuildPoints() const;

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 1.0f;
    float _endWidth = 0.0f;
    Gradient _gradient;
    bool _emitting = true;
    std::vector<Point> _points;
    mutable std::vector<RibbonPoint> _ribbon;
};

}  // namespace engine
