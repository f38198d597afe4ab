#pragma once

namespace fendrel {

// An easing: progress k (normally 0 to 1) to eased progress.
using EasingFunction = float (*)(float k);

}  // namespace fendrel
