/*
 * Supplies the shared scene-loading step with the Game scene's name and its loading screen text.
 */
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include "game/Scripts/Constants/SceneNames.h"

namespace fendrel {

GameLoadingOperation::GameLoadingOperation(ISceneLoader& sceneLoader)
    : SceneLoadingOperation(sceneLoader, SceneNames::GAME, "Loading...") {}

}  // namespace fendrel
