#pragma once
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/Scripts/Services/Input/IInputService.h"

namespace fendrel {

// The input service of a scene, shared by both scene installers. Every receiver gets the one
// instance the scene gives, until the game has its mobile and desktop input classes.
void BindInputService(engine::Container& container, const engine::Ref<IInputService>& inputService);

}  // namespace fendrel
