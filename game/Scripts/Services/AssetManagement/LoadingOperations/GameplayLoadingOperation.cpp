/*
 * Supplies the shared scene-loading step with the Gameplay scene's name and its own loading screen
 * text.
 */
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameplayLoadingOperation.h"

#include "game/Scripts/Constants/SceneNames.h"

namespace fendrel {

GameplayLoadingOperation::GameplayLoadingOperation(ISceneLoader& sceneLoader)
    : SceneLoadingOperation(sceneLoader, SceneNames::GAMEPLAY, "Gameplay loading...") {}

}  // namespace fendrel
