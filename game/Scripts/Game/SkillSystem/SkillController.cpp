/*
 * Drives an aircraft's skills from chosen cards to running instances. Initialize must run first;
 * each change of the selection then refills the slots, and ActivateSkill starts the current slot's
 * skill and steps to the next filled one. CreateSkill may finish later, once the template has
 * loaded, so it checks that the controller and the skill still exist before registering. Releases
 * of active skills pass through ReleaseSkill, which keeps the active list, the view and the pool
 * in step. GetSkill stands apart: its skills are not entered in the active list.
 */
#include "game/Scripts/Game/SkillSystem/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/ISkillSpawner.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillView.h"
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/Game/StatSystem/StatController.h"

#include <algorithm>

namespace fendrel {

void SkillController::SetStats(StatController* stats) {
    _stats = stats;
}

void SkillController::Initialize(Aircraft* aircraft, ISkillInitializer& skillInitializer,
                                 ISkillSpawner& skillSpawner) {
    _aircraft = aircraft;
    _skillInitializer = &skillInitializer;
    _skillSpawner = &skillSpawner;
    _activeSkills.clear();
    _skillUpdated = skillInitializer.OnSkillUpdated().Subscribe([this] { OnSkillUpdated(); });
    if (fendrel::SkillView* view = _skillView.Get()) {
        view->Initialize();
    }
    _slotIndex = 0;
    // Slots start empty and fill when the selection next changes; CurrentSkills is not read here.
    _skillSlots.assign(InitialSlotCount, SkillSlot());
}

void SkillController::OnSkillUpdated() {
    // All slots are emptied first because the list never shrinks: after five skills, a choice of
    // three leaves slots 3 and 4 empty rather than stale.
    for (SkillSlot& slot : _skillSlots) {
        slot.UnEquip();
    }
    _slotIndex = 0;
    if (_skillInitializer != nullptr) {
        const std::vector<SkillInfo>& skills = _skillInitializer->CurrentSkills();
        for (size_t i = 0; i < skills.size(); ++i) {
            EquipSkill(static_cast<int32_t>(i), skills[i]);
        }
    }
    _onSkillsUpdated.Invoke();
}

void SkillController::EquipSkill(int32_t slotIndex, const SkillInfo& skillInfo) {
    if (slotIndex < 0) {
        return;
    }
    // The list grows by one slot at most, which suits OnSkillUpdated filling it in order. With
    // five slots, index 5 adds a sixth and fills it, so callers must not skip ahead.
    if (static_cast<size_t>(slotIndex) >= _skillSlots.size()) {
        _skillSlots.emplace_back();
    }
    if (static_cast<size_t>(slotIndex) < _skillSlots.size()) {
        _skillSlots[static_cast<size_t>(slotIndex)].Equip(skillInfo);
    }
}

void SkillController::UnEquipAllSlot() {
    for (SkillSlot& slot : _skillSlots) {
        slot.UnEquip();
    }
}

void SkillController::SubscribeToOwnerSkill() {
    if (_skillInitializer != nullptr) {
        _ownerSkillUpdated = _skillInitializer->OnSkillUpdated().Subscribe([this] { OwnerSkillUpdated(); });
    }
}

void SkillController::UnSubscribeToOwnerSkill() {
    _ownerSkillUpdated = engine::Subscription();
}

void SkillController::OwnerSkillUpdated() {
    for (SkillSlot& slot : _skillSlots) {
        if (!slot.Empty()) {
            continue;
        }
        if (_skillInitializer != nullptr) {
            if (std::optional<SkillInfo> info = _skillInitializer->GetRandomAvailableSkill(true)) {
                slot.Equip(*info);
            }
        }
        return;
    }
}

void SkillController::ActivateSkill() {
    const int32_t count = static_cast<int32_t>(_skillSlots.size());
    if (count == 0 || _slotIndex < 0 || _slotIndex >= count) {
        return;
    }
    const SkillSlot& slot = _skillSlots[static_cast<size_t>(_slotIndex)];
    if (const std::optional<SkillInfo>& info = slot.SkillInfo()) {
        const SkillSettings* settings =
            _skillInitializer != nullptr ? _skillInitializer->GetSkillSettings(info->Id) : nullptr;
        // Copied: the creation may outlive a refresh of the slots.
        const std::string id = info->Id;
        const int32_t level = info->Level;
        CreateSkill(settings, level).Forget();
        if (fendrel::SkillView* view = _skillView.Get()) {
            view->ShowSkill(id, level);
        }
    }
    // Looks for the next filled slot, wrapping past the end. With five slots, 0 and 2 filled and 2
    // current, it tries 3, 4 and 0 and stops at 0. The last step comes back to the current slot,
    // so a lone filled slot is repeated; with none filled the index falls back to 0.
    int32_t next = -1;
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t index = (_slotIndex + step) % count;
        if (!_skillSlots[static_cast<size_t>(index)].Empty()) {
            next = index;
            break;
        }
    }
    _slotIndex = next >= 0 ? next : 0;
    _onSkillsUpdated.Invoke();
}

engine::Task<> SkillController::CreateSkill(const SkillSettings* settings, int32_t level) {
    if (settings == nullptr) {
        engine::Log::Error("Error. SkillSettings is Null for a skill in the slots; nothing is created");
        co_return;
    }
    if (!settings->AssetReference().RuntimeKeyIsValid()) {
        engine::Log::Info("Skill '{}' has no template: nothing is created", settings->Id());
        co_return;
    }
    if (_skillSpawner == nullptr) {
        co_return;
    }
    // Taken before the wait, as the controller may be destroyed before the coroutine resumes.
    const engine::Ref<SkillController> self(this);
    engine::Task<Skill*> spawn = _skillSpawner->GetSkill(settings->AssetReference(), &GetTransform());
    Skill* made = co_await spawn;
    if (made == nullptr) {
        co_return;
    }
    const engine::Ref<Skill> skill(made);
    if (!self) {
        // Made under a parent that outlived its controller: nobody would release it.
        made->Release();
        co_return;
    }
    if (settings->NonStackable()) {
        for (const engine::Ref<Skill>& active : _activeSkills) {
            if (Skill* other = active.Get(); other != nullptr && other->Id() == settings->Id()) {
                // This erases from the list being walked, so the loop must stop here.
                ReleaseSkill(other);
                break;
            }
        }
    }
    if (!skill) {
        co_return;
    }
    // Registered before activation: a skill whose object is inactive asks its controller for
    // release, and without one that request would be lost.
    skill->Register(this, _aircraft.Get());
    skill->UpgradeLevel(level);
    skill->Activate();
    // An activation that found its object inactive has released the skill already.
    if (skill && !skill->IsPooledIdle()) {
        _activeSkills.push_back(skill);
    }
}

void SkillController::ReleaseSkill(Skill* skill) {
    if (skill == nullptr) {
        return;
    }
    // Removed before the check below, so the skill does not count itself. With two active skills
    // of one id, the first release leaves the look on and the second hides it. A skill not in the
    // list is still released.
    const auto it = std::find_if(_activeSkills.begin(), _activeSkills.end(),
                                 [skill](const engine::Ref<Skill>& active) { return active.Get() == skill; });
    if (it != _activeSkills.end()) {
        _activeSkills.erase(it);
    }
    const std::string& id = skill->Id();  // the settings' own text
    const bool stillShown =
        std::any_of(_activeSkills.begin(), _activeSkills.end(),
                    [&id](const engine::Ref<Skill>& a) { return a.Get() != nullptr && a->Id() == id; });
    if (!stillShown) {
        if (fendrel::SkillView* view = _skillView.Get()) {
            view->HideSkill(id);
        }
    }
    skill->Release();
}

// Returns the oldest match, passing over skills that no longer exist; on failure `skill` is set to
// null.
bool SkillController::TryGetActiveSkill(const std::string& id, Skill*& skill) const {
    for (const engine::Ref<Skill>& active : _activeSkills) {
        if (Skill* found = active.Get(); found != nullptr && found->Id() == id) {
            skill = found;
            return true;
        }
    }
    skill = nullptr;
    return false;
}

void SkillController::RegisterSkill(const SkillSettings* settings) {
    if (settings == nullptr) {
        engine::Log::Error("Error!. RegisterSkill Skill is Null");
    }
}

engine::Task<Skill*> SkillController::GetSkill(const SkillSettings& settings, engine::Transform* parent) {
    // The first caller's parent decides where the skill is made; later callers with the same id
    // share that result, even an empty one.
    auto found = _skillTasks.find(settings.Id());
    if (found == _skillTasks.end()) {
        found = _skillTasks.emplace(settings.Id(), engine::TaskCompletionSource<engine::Ref<Skill>>()).first;
        if (_skillSpawner != nullptr) {
            Resolve(_skillSpawner->GetSkill(settings.AssetReference(), parent), found->second).Forget();
        } else {
            found->second.TrySetResult(engine::Ref<Skill>());
        }
    }
    engine::Task<engine::Ref<Skill>> shared = found->second.GetTask();
    const engine::Ref<Skill> skill = co_await shared;
    co_return skill.Get();
}

engine::Task<> SkillController::Resolve(engine::Task<Skill*> spawn,
                                        engine::TaskCompletionSource<engine::Ref<Skill>> source) {
    // A failed spawn still completes the source, with no skill, or callers waiting on the shared
    // task would never resume.
    try {
        Skill* skill = co_await spawn;
        source.TrySetResult(engine::Ref<Skill>(skill));
    } catch (...) {
        source.TrySetResult(engine::Ref<Skill>());
    }
}

void SkillController::CooldownStatModified(Stat& stat) {
    // The stat is a percentage change: 25 gives 1.25, 0 gives 1 and -100 gives 0.
    _cooldownMultiplier = stat.CurrentValue() / 100.0f + 1.0f;
}

void SkillController::ReleaseSkillsOnDestroy() {
    _skillTasks.clear();
    // Released oldest first; each release edits the list, so walk a copy.
    const std::vector<engine::Ref<Skill>> active = _activeSkills;
    for (const engine::Ref<Skill>& skill : active) {
        ReleaseSkill(skill.Get());
    }
}

void SkillController::OnDestroy() {
    // Both handlers capture this object, so they must be dropped before it goes. Active skills are
    // released by ReleaseSkillsOnDestroy, not here.
    _skillUpdated = engine::Subscription();
    _ownerSkillUpdated = engine::Subscription();
}

}  // namespace fendrel
