#pragma once
#include "engine/core/Component.h"

namespace fendrel {

// The base of every screen and pop-up view. Shown and hidden by the UI manager.
class UIScreen : public engine::Component {};

} // namespace fendrel
