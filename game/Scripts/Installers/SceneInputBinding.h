#pragma once
#include "engine/di/Container.h"
#include "engine/platform/device/Device.h"

namespace fendrel {

// The input service of a scene, shared by both scene installers. On a phone one MobileInput serves
// everyone; elsewhere a MobileInput is made only for the one PCInput that serves everyone else.
// Both need the scene's input handler bound.
void BindInputService(engine::Container& container,
                      engine::DevicePlatform platform = engine::Device::Platform());

}  // namespace fendrel
