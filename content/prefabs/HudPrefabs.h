#pragma once
// The in-flight HUD: its canvas in a scene, and the templates of the displays that no scene places
// yet (each binds to a pool, a skill handler or explicit calls once a scene gives it one).
#include "engine/di/Prefab.h"
#include "game/Scripts/UI/HUDSystem/HUDInitializer.h"

namespace content {

// The HUD canvas with its safe-area panel and the damage overlay, which reaches past the panel to
// the screen's edges and stays hidden until it flashes.
fendrel::HUDInitializer& AddHud(engine::BuildContext& ctx);

// The damage overlay's look: a red vignette, clear in the middle.
const engine::ui::SpritePtr& DamageVignette();

void BuildHudHealth(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudEnergy(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudDefence(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudAmmo(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudSpeed(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudSkills(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudSkillState(engine::BuildContext& ctx, engine::GameObject& root);
void BuildHudKillRow(engine::BuildContext& ctx, engine::GameObject& root);
// The counter of a user's unsaved coins.
void BuildHudResource(engine::BuildContext& ctx, engine::GameObject& root);

// Registers the templates above under their manifest names.
void RegisterHudPrefabs();

}  // namespace content
