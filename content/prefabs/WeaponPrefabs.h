#pragma once
// The gun templates of the seven weapon levels (one composed mesh each, body and barrels in the
// level's tier colour), the two bullet templates (pale tracers whose trails carry the tier colour
// of the levels that fire them) and the short pooled bursts of the muzzle, the hit and the mount.
#include "engine/di/Prefab.h"

namespace content {

inline constexpr int kGunLevels = 7;

// Level 1..7.
void BuildGun(engine::BuildContext& ctx, engine::GameObject& root, int level);
void BuildSmallBullet(engine::BuildContext& ctx, engine::GameObject& root);
void BuildLargeBullet(engine::BuildContext& ctx, engine::GameObject& root);
// A short burst that plays once: `count` particles of `colour` thrown out of a sphere, back to the
// pool after `returnDelay` seconds.
void BuildBurst(engine::BuildContext& ctx, engine::GameObject& root, const char* colour, int count,
                float lifetime, float speed, float size, float returnDelay);
void BuildFlashVfx(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHitVfx(engine::BuildContext& ctx, engine::GameObject& root);
void BuildEquipVfx(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
