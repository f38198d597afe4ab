#pragma once
// The skills of one aircraft in flight. It keeps the slots filled from the skills chosen for the
// run, activates the skill of the current slot on request and moves on to the next filled slot,
// makes the skill through the skill spawner without waiting for it, keeps the active skills, and
// shows each active skill's look on the model through the skill view.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/SkillSystem/ISkillHandler.h"
#include "game/Scripts/Game/SkillSystem/SkillSlot.h"
#include "game/Scripts/Game/SkillSystem/SkillView.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Transform;
}

namespace fendrel {

class Aircraft;
class ISkillInitializer;
class ISkillSpawner;
class Skill;
class SkillSettings;
class Stat;
class StatController;

class SkillController final : public engine::Component, public ISkillHandler {
public:
    static constexpr int32_t InitialSlotCount = 5;

    engine::Event<>& OnSkillsUpdated() override { return _onSkillsUpdated; }
    const std::vector<SkillSlot>& SkillSlots() const override { return _skillSlots; }
    int32_t CurrentSkillIndex() const override { return _slotIndex; }
    fendrel::SkillView* SkillView() const { return _skillView.Get(); }
    float CooldownMultiplier() const { return _cooldownMultiplier; }
    // The active skills, oldest first.
    const std::vector<engine::Ref<Skill>>& ActiveSkills() const { return _activeSkills; }

    // Scene data.
    void SetSkillView(fendrel::SkillView* skillView) { _skillView = skillView; }
    void SetStats(StatController* stats);

    void Initialize(Aircraft* aircraft, ISkillInitializer& skillInitializer, ISkillSpawner& skillSpawner);
    void ActivateSkill();
    void EquipSkill(int32_t slotIndex, const SkillInfo& skillInfo);
    void ResetSkillIndex() { _slotIndex = 0; }
    void UnEquipAllSlot();
    void SubscribeToOwnerSkill();
    void UnSubscribeToOwnerSkill();
    void ReleaseSkill(Skill* skill);
    bool TryGetActiveSkill(const std::string& id, Skill*& skill) const;
    void RegisterSkill(const SkillSettings* settings);
    // The one creation of the skill, shared by every caller until ReleaseSkillsOnDestroy.
    engine::Task<Skill*> GetSkill(const SkillSettings& settings, engine::Transform* parent);
    void CooldownStatModified(Stat& stat);
    void ReleaseSkillsOnDestroy();

private:
    void OnDestroy() override;
    void OnSkillUpdated();
    void OwnerSkillUpdated();
    engine::Task<> CreateSkill(const SkillSettings* settings, int32_t level);
    static engine::Task<> Resolve(engine::Task<Skill*> spawn,
                                  engine::TaskCompletionSource<engine::Ref<Skill>> source);

    engine::Ref<fendrel::SkillView> _skillView;
    engine::Event<> _onSkillsUpdated;
    std::vector<SkillSlot> _skillSlots;
    engine::Ref<Aircraft> _aircraft;
    std::vector<engine::Ref<Skill>> _activeSkills;
    ISkillInitializer* _skillInitializer = nullptr;
    ISkillSpawner* _skillSpawner = nullptr;
    float _cooldownMultiplier = 1.0f;
    int32_t _slotIndex = -1;
    std::unordered_map<std::string, engine::TaskCompletionSource<engine::Ref<Skill>>> _skillTasks;
    engine::Ref<StatController> _stats;  // authored beside the skills; nothing reads it
    engine::Subscription _skillUpdated;
    engine::Subscription _ownerSkillUpdated;
};

}  // namespace fendrel
