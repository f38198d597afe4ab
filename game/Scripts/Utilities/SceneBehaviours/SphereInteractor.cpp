/*
 * Sends the object's position and radius to global shader values on every update, and draws the
 * same sphere as a gizmo from the same two inputs.
 */
#include "game/Scripts/Utilities/SceneBehaviours/SphereInteractor.h"

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "game/Scripts/Utilities/DebugDrawUtilities.h"

namespace fendrel {

void SphereInteractor::Publish() const {
    const engine::Vector3 position = GetTransform().Position();
    // The names are global, so when several of these components publish, the last one decides the
    // sphere.
    engine::Shader::SetGlobalVector("_Position", engine::Vector4(position.x, position.y, position.z, 0.0f));
    engine::Shader::SetGlobalFloat("_Radius", radius);
}

void SphereInteractor::DrawGizmosSelected() const {
    DebugDrawUtilities::DrawWireSphere(GetTransform().Position(), radius, engine::Color::Red());
}

void SphereInteractor::Update() {
    Publish();
}

}  // namespace fendrel
