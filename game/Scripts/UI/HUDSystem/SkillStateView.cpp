/*
 * Shows a skill's icon and full duration, then rewrites the label with the remaining time at each
 * skill update until Deinitialize drops the subscription.
 */
#include "game/Scripts/UI/HUDSystem/SkillStateView.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/HUDSystem/HUDText.h"

namespace fendrel {

void SkillStateView::Initialize(Skill& skill) {
    // A reused view may still listen to its previous skill, whose updates would overwrite the new
    // label.
    Deinitialize();
    _skill = &skill;
    if (skill.Settings() != nullptr) {
        cardview::SetIcon(_icon.Get(), skill.Settings()->Icon());
    }
    cardview::SetText(_label.Get(), engine::FormatG(skill.Duration()));
    _skillUpdated = skill.OnSkillUpdate.Subscribe([this](Skill& updated) {
        hudtext::Buffer buffer;
        hudtext::Show(_label.Get(), hudtext::Truncated(buffer, updated.RemainingTime()));
    });
}

void SkillStateView::Deinitialize() {
    _skillUpdated = engine::Subscription();
}

}  // namespace fendrel
