#pragma once
// SplineComputer: a scene component that holds a spline in its object's local space and answers
// in world space, so that moving the object moves the curve. Positions along it are percents of
// its length (0..1, as Spline's t).
#include "engine/core/Component.h"
#include "engine/platform/spline/Spline.h"

namespace engine {

class SplineComputer final : public Component {
public:
    const Spline& GetSpline() const { return _spline; }
    void SetSpline(Spline spline) { _spline = std::move(spline); }

    // World units; 0 for a spline of fewer than two distinct points.
    float CalculateLength() const;
    // The world-space sample at `percent` of the length.
    SplineSample Evaluate(double percent) const;
    // The nearest point of the curve to a world position, in world space.
    SplineProjection Project(Vector3 worldPosition) const;

private:
    Spline _spline;
};

}  // namespace engine
