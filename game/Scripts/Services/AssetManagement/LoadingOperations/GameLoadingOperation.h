#pragma once
// Loads the "Game" scene in single mode, replacing the loaded scenes, as one step of the loading
// queue. It never fails its task: a failure is logged and ends the operation in Failed.
#include "game/Scripts/Services/AssetManagement/LoadingOperations/SceneLoadingOperation.h"

namespace fendrel {

class GameLoadingOperation final : public SceneLoadingOperation {
public:
    explicit GameLoadingOperation(ISceneLoader& sceneLoader);
};

}  // namespace fendrel
