/*
 * Draws a debug box per formation point, evaluating the points afresh on each call so that changed
 * settings show at once.
 */
#include "game/Scripts/Utilities/Formations/FormationRenderer.h"

#include "engine/core/Transform.h"
#include "game/Scripts/Utilities/DebugDrawUtilities.h"
#include "game/Scripts/Utilities/Formations/FormationBase.h"

namespace fendrel {

void FormationRenderer::DrawGizmos() {
    // The lookup repeats until it succeeds, so a formation added later is still found.
    if (_formation == nullptr) {
        _formation = GetComponent<FormationBase>();
    }
    if (_formation == nullptr) {
        return;
    }
    _formation->EvaluatePoints(_points);
    const engine::Vector3 origin = GetTransform().Position();
    for (const engine::Vector3& point : _points) {
        DebugDrawUtilities::DrawBox(origin + point, _unitGizmoSize, _gizmoColor);
    }
}

}  // namespace fendrel
