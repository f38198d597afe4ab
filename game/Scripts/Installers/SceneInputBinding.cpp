#include "game/Scripts/Installers/SceneInputBinding.h"

namespace fendrel {

void BindInputService(engine::Container& container, const engine::Ref<IInputService>& inputService) {
    container.Bind<IInputService>().FromInstance(inputService.Get());
}

}  // namespace fendrel
