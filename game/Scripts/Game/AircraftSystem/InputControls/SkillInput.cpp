/*
 * Binds one button to one skill at a time. Initialize subscribes to the skill's update and release
 * events; updates refresh the counter and fill, and a release drops both subscriptions and hides
 * the button. Pointer events go the other way, into the skill's activation calls, with the lock
 * stopping new activations but not cancels.
 */
#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/HUDSystem/HUDText.h"

namespace fendrel {

void SkillInput::Awake() {
    Lock(false);
}

void SkillInput::Lock(bool value) {
    if (_lockedState) {
        _lockedState->SetActive(value);
    }
    _locked = value;
}

void SkillInput::Initialize(fendrel::Skill* skill) {
    // Dropping the old subscriptions first keeps a previously bound skill from updating or hiding
    // the button.
    _skillUpdated = engine::Subscription();
    _skillReleased = engine::Subscription();
    _skill = skill;
    if (skill != nullptr) {
        _skillUpdated = skill->OnSkillUpdate.Subscribe([this](fendrel::Skill&) {
            UpdateCounter();
            UpdateFill();
        });
        _skillReleased = skill->OnSkillRelease.Subscribe([this](fendrel::Skill&) { Release(); });
    }
    GetGameObject().SetActive(skill != nullptr);
    UpdateVisual();
}

void SkillInput::UpdateVisual() {
    // The type needs its namespace here because the member function Skill() hides the class name
    // inside this class.
    fendrel::Skill* skill = _skill.Get();
    if (skill == nullptr) {
        return;
    }
    if (skill->Settings() != nullptr) {
        cardview::SetIcon(_icon.Get(), skill->Settings()->Icon());
    }
    UpdateCounter();
    UpdateFill();
}

void SkillInput::UpdateCounter() {
    fendrel::Skill* skill = _skill.Get();
    if (skill == nullptr) {
        return;
    }
    hudtext::Buffer buffer;
    if (skill->MaxCharges() > 0.0f) {
        hudtext::Show(_label.Get(), hudtext::Truncated(buffer, skill->CurrentCharges()));
    }
    // Both values share one label and this write comes last: a timed skill with 3 charges and 5
    // seconds remaining shows 5.
    if (skill->Duration() > 0.0f) {
        hudtext::Show(_label.Get(), hudtext::Truncated(buffer, skill->RemainingTime()));
    }
}

void SkillInput::UpdateFill() {
    fendrel::Skill* skill = _skill.Get();
    if (engine::ui::Image* fill = _fill.Get(); skill != nullptr && fill != nullptr) {
        fill->SetFillAmount(skill->Progress());
    }
}

void SkillInput::Release() {
    _skillUpdated = engine::Subscription();
    _skillReleased = engine::Subscription();
    // The release can arrive when the button's object is already gone or queued for destruction,
    // and then it must not be switched off.
    if (!IsAlive() || GetGameObject().IsDestroyQueued()) {
        engine::Log::Warning("Attempted to access a destroyed object.");
        return;
    }
    GetGameObject().SetActive(false);
}

void SkillInput::OnPointerEnter(engine::ui::PointerEventData&) {
    if (fendrel::Skill* skill = _skill.Get(); skill != nullptr && !_locked) {
        skill->ActivateUpdate();
    }
}

void SkillInput::OnPointerDown(engine::ui::PointerEventData&) {
    if (fendrel::Skill* skill = _skill.Get(); skill != nullptr && !_locked) {
        skill->Activate();
    }
}

void SkillInput::OnPointerExit(engine::ui::PointerEventData&) {
    // There is no lock check, so an activation begun before the lock can still be cancelled.
    if (fendrel::Skill* skill = _skill.Get()) {
        skill->ActivateCancel();
    }
}

void SkillInput::OnPointerUp(engine::ui::PointerEventData&) {
    if (fendrel::Skill* skill = _skill.Get()) {
        skill->ActivateCancel();
    }
}

void SkillInput::OnDestroy() {
    // Both callbacks capture this, and a skill may outlive its button.
    _skillUpdated = engine::Subscription();
    _skillReleased = engine::Subscription();
}

}  // namespace fendrel
