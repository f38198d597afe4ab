/*
 * Requires a valid runtime key on the projectile reference; nothing else is checked.
 */
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"

namespace fendrel {

void ProjectileSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_projectile.RuntimeKeyIsValid(), "_projectile", "is set");
}

}  // namespace fendrel
