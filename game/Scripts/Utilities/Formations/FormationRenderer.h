#pragma once
// Shows a formation while it is being laid out: a box of `_unitGizmoSize` in `_gizmoColor` at each
// of its points, offset by this object's position, through the debug line drawer (development
// tooling only; the game draws nothing).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace fendrel {

class FormationBase;

class FormationRenderer final : public engine::Component {
public:
    // Unset, the formation on the same object is used.
    void SetFormation(FormationBase* formation) { _formation = formation; }
    void SetGizmo(engine::Vector3 unitSize, engine::Color color) {
        _unitGizmoSize = unitSize;
        _gizmoColor = color;
    }
    void DrawGizmos();

private:
    FormationBase* _formation = nullptr;
    engine::Vector3 _unitGizmoSize{1, 1, 1};
    engine::Color _gizmoColor = engine::Color::White();
    std::vector<engine::Vector3> _points;
};

}  // namespace fendrel
