#pragma once
// Marks a level's spline object; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace fendrel {

class SplineController final : public engine::Component {};

}  // namespace fendrel
