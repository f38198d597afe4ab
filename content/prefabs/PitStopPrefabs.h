#pragma once
// Templates of the pit stop and the skill roulette: the skill card, the shop with its cards,
// slots, reroll and waiting overlay, and the roulette's window with its tape.
#include "engine/di/Prefab.h"

namespace content {

// A skill card: the front in the skill's rarity colours with its icon, title, level, stars and the
// buy control; the back (turned half round, so it reads once the card has turned) with the
// description.
void BuildSkillCard(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillCardPrefab();

// The shop, filling its parent: three cards, the reroll, four slots, and the waiting overlay over
// everything but the slots.
void BuildPitStop(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& PitStopPrefab();

// The roulette: a window of seven items over a tape of eleven, with a marker at its centre. It
// fills its tape from Tailwind, Lodestone and Needle Rounds while the player is new.
void BuildSkillRoulette(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillRoulettePrefab();

}  // namespace content
