/*
 * Chooses the scene's input service by platform, so that code asking for IInputService need not
 * know the device.
 */
#include "game/Scripts/Installers/SceneInputBinding.h"

#include "game/Scripts/Services/Input/MobileInput.h"
#include "game/Scripts/Services/Input/PCInput.h"

namespace fendrel {

void BindInputService(engine::Container& container, engine::DevicePlatform platform) {
    // Every platform value other than Desktop takes this branch, not only phones.
    if (platform != engine::DevicePlatform::Desktop) {
        container.Bind<IInputService>().To<MobileInput>().AsSingle();
        return;
    }
    // Bound under its own type, so that requests for IInputService still reach PCInput.
    container.Bind<MobileInput>().To<MobileInput>().AsSingle();
    container.Bind<IInputService>().To<PCInput>().AsSingle();
}

}  // namespace fendrel
