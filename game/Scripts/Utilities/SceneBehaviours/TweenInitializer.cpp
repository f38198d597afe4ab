/*
 * Hands the two configured capacities to the current tween manager on Awake; without a manager it
 * does nothing.
 */
#include "game/Scripts/Utilities/SceneBehaviours/TweenInitializer.h"

#include "engine/tween/TweenManager.h"

namespace fendrel {

void TweenInitializer::Awake() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        tweens->SetCapacity(_tweensCapacity, _sequencesCapacity);
    }
}

}  // namespace fendrel
