/*
 * Converts between the object's local space, where the spline lives, and world space: a world
 * position goes in through the inverse transform, and results come out with positions, directions
 * and distances converted.
 */
#include "engine/platform/spline/SplineComputer.h"

#include "engine/core/Transform.h"

namespace engine {

float SplineComputer::CalculateLength() const {
    // The object's scale stretches the curve; a uniform scale is the common case.
    return _spline.Length() * GetTransform().LossyScale().x;
}

SplineSample SplineComputer::Evaluate(double percent) const {
    SplineSample sample = _spline.Evaluate(static_cast<float>(percent));
    const Transform& transform = GetTransform();
    sample.position = transform.TransformPoint(sample.position);
    // Normalised again so that the tangent stays a unit vector whatever the transform does to its
    // length.
    sample.tangent = Vector3::Normalize(transform.TransformDirection(sample.tangent));
    sample.rotation = transform.Rotation() * sample.rotation;
    sample.distance *= transform.LossyScale().x;
    return sample;
}

SplineProjection SplineComputer::Project(Vector3 worldPosition) const {
    const Transform& transform = GetTransform();
    SplineProjection projection = _spline.Project(transform.InverseTransformPoint(worldPosition));
    projection.position = transform.TransformPoint(projection.position);
    projection.distance *= transform.LossyScale().x;
    // Measured afresh between two world points, because the local offset lacks the object's scale:
    // at scale 2, a local offset of 3 is 6 here.
    projection.offset = Vector3::Distance(projection.position, worldPosition);
    return projection;
}

}  // namespace engine
