#pragma once
// A skill's level read as a rarity paints its views: two-colour gradients take Gradient[0] at the
// top and Gradient[1] at the bottom, plain backgrounds take Color.
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace fendrel {

class SkillSettings;
struct RarityInfo;

// The rarity colours of `level`, clamped to the seven rarities; null when the skill has no rarity
// settings.
const RarityInfo* SkillRarityInfo(const SkillSettings& settings, int32_t level);

void PaintGradient(engine::ui::GradientEffect* gradient, const RarityInfo* info);
void PaintBackground(engine::ui::Graphic* background, const RarityInfo* info);

}  // namespace fendrel
