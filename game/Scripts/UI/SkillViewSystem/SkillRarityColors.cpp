/*
 * Looks up the colours for a skill level and applies them to gradients and backgrounds. The
 * painters take a null info or target and do nothing, so a lookup result can be passed on
 * unchecked.
 */
#include "game/Scripts/UI/SkillViewSystem/SkillRarityColors.h"

#include "engine/math/Mathf.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"
#include "game/Scripts/Game/LootSystem/RarityInfo.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

namespace fendrel {

const RarityInfo* SkillRarityInfo(const SkillSettings& settings, int32_t level) {
    const RaritySettings* rarities = settings.Rarity();
    if (rarities == nullptr) {
        return nullptr;
    }
    // The level is used directly as a Rarity value, so a level above Chromatic's value keeps
    // Chromatic's colours.
    const int32_t clamped = engine::Mathf::Clamp(level, static_cast<int32_t>(Rarity::Common),
                                                 static_cast<int32_t>(Rarity::Chromatic));
    return &rarities->GetRarityInfo(static_cast<Rarity>(clamped));
}

void PaintGradient(engine::ui::GradientEffect* gradient, const RarityInfo* info) {
    // Both ends are read by index, so with fewer than two colours the gradient keeps what it had.
    if (gradient == nullptr || info == nullptr || info->Gradient.size() < 2) {
        return;
    }
    gradient->SetColors(info->Gradient[0], info->Gradient[1]);
}

void PaintBackground(engine::ui::Graphic* background, const RarityInfo* info) {
    if (background != nullptr && info != nullptr) {
        background->SetColor(info->Color);
    }
}

}  // namespace fendrel
