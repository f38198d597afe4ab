/*
 * Runs the shared life of a pooled skill around hooks that concrete skills fill in. Initialize
 * comes first, then Register, then Activate; each activation step runs its hook before telling
 * OnSkillUpdate listeners, so they see the new state. Releasing goes through the controller, which
 * drops its own entry and then calls Release.
 */
#include "game/Scripts/Game/SkillSystem/Skill.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/SkillSystem/SkillController.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

const std::string& Skill::Id() const {
    static const std::string none;
    return _settings != nullptr ? _settings->Id() : none;
}

void Skill::Initialize(IPool& pool, IVfxSpawner* vfxSpawner, ISfxPlayer* sfxPlayer,
                       IProjectileSpawner* projectileSpawner, IFollowingCamera* followingCamera) {
    _pool = engine::Ref<IPool>(&pool);
    _vfxSpawner = vfxSpawner;
    _sfxSpawner = sfxPlayer;
    _projectileSpawner = projectileSpawner;
    _followingCamera = followingCamera;
    _level = 1;
}

void Skill::Register(SkillController* skillController, fendrel::Aircraft* aircraft) {
    _skillController = skillController;
    _aircraft = aircraft;
}

void Skill::Activate() {
    if (!GetGameObject().ActiveInHierarchy()) {
        RequestRelease();
        return;
    }
    OnActivate();
    OnSkillUpdate.Invoke(*this);
}

void Skill::ActivateUpdate() {
    OnActivateUpdate();
    OnSkillUpdate.Invoke(*this);
}

void Skill::ActivateCancel() {
    OnActivateCancel();
    OnSkillUpdate.Invoke(*this);
}

void Skill::UpdateSkill() {
    OnSkillUpdate.Invoke(*this);
}

void Skill::ResetSkill() {
    OnReset();
}

void Skill::RequestRelease() {
    if (SkillController* controller = _skillController.Get()) {
        controller->ReleaseSkill(this);
    }
}

// Cancels any activation, lets the skill clean up, then returns it to the pool. Listeners of
// OnSkillRelease run after that return, but the aircraft is cleared last, so they can still read
// it.
void Skill::Release() {
    OnActivateCancel();
    OnRelease();
    if (IPool* pool = _pool.Get()) {
        pool->ReturnComponent(*this);
    }
    OnSkillRelease.Invoke(*this);
    _aircraft = nullptr;
}

}  // namespace fendrel
