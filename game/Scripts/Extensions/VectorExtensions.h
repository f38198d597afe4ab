/*
 * Builds a new vector from one taken by value, carrying the untouched components over, so the
 * caller's vector changes only if the result is assigned back to it.
 */
#pragma once
// Copies of a vector with one component set or added to.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class VectorExtensions {
public:
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    // Adding 4 to the x of (1, 2, 3) gives (5, 2, 3).
    static engine::Vector3 AddX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 AddY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }

    // The argument's type picks these overloads, and a Vector2 comes back as a Vector2.
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector2 AddX(engine::Vector2 v, float x) { return {v.x + x, v.y}; }
    static engine::Vector2 AddY(engine::Vector2 v, float y) { return {v.x, v.y + y}; }
};

}  // namespace fendrel
