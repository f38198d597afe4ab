#pragma once
// A marker some templates carry; it does nothing.
#include "engine/core/Component.h"

namespace fendrel {

class CollisionCleaner final : public engine::Component {};

}  // namespace fendrel
