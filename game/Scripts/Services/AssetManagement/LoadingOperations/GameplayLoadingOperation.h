#pragma once
// Loads the "Gameplay" scene in single mode as one step of the loading queue; like the "Game"
// scene's operation, it logs a failure and ends in Failed instead of failing its task.
#include "game/Scripts/Services/AssetManagement/LoadingOperations/SceneLoadingOperation.h"

namespace fendrel {

class GameplayLoadingOperation final : public SceneLoadingOperation {
public:
    explicit GameplayLoadingOperation(ISceneLoader& sceneLoader);
};

}  // namespace fendrel
