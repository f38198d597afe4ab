/*
 * Names the shake strengths that CameraShaker turns into factors.
 */
#pragma once

namespace fendrel {

enum class CameraShakeType { Small = 0, Medium = 1, Big = 2, Huge = 3 };

}  // namespace fendrel
