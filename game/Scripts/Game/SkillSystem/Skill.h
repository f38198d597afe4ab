#pragma once
// The base of every in-flight skill: a pooled component that the skill spawner makes under its
// controller, the controller registers and activates, and that goes back to the pool on release.
// Concrete skills supply what activating and releasing do.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/EntitySystem/EntityType.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <cstdint>
#include <string>

namespace fendrel {

class Aircraft;
class IFollowingCamera;
class IInputHandler;
class IPool;
class IProjectileSpawner;
class ISfxPlayer;
class IVfxSpawner;
class SkillController;
class SkillSettings;

class Skill : public engine::Component, public IPoolable, public IBaseEntity {
public:
    engine::Event<Skill&> OnSkillUpdate;
    engine::Event<Skill&> OnSkillRelease;

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }
    EntityType GetEntityType() const override { return EntityType::Skill; }
    const std::string& EntityId() const override { return Id(); }

    const SkillSettings* Settings() const { return _settings; }
    // The settings' id; empty without settings.
    const std::string& Id() const;
    const std::string& SkillId() const { return Id(); }
    int32_t Level() const { return _level; }

    float Duration() const { return _duration; }
    void SetDuration(float value) { _duration = value; }
    float MaxCharges() const { return _maxCharges; }
    void SetMaxCharges(float value) { _maxCharges = value; }
    float Cooldown() const { return _cooldown; }
    void SetCooldown(float value) { _cooldown = value; }
    float Progress() const { return _progress; }
    void SetProgress(float value) { _progress = value; }
    float RemainingTime() const { return _remainingTime; }
    void SetRemainingTime(float value) { _remainingTime = value; }
    float CurrentCharges() const { return _charges; }
    void SetCharges(float value) { _charges = value; }

    SkillController* Controller() const { return _skillController.Get(); }
    fendrel::Aircraft* GetAircraft() const { return _aircraft.Get(); }
    IPool* Pool() const { return _pool.Get(); }

    // Template data.
    void SetSettings(const SkillSettings* settings) { _settings = settings; }

    virtual bool CanActivate() { return true; }

    // The spawner's set-up of a fresh instance: its services, level 1.
    void Initialize(IPool& pool, IVfxSpawner* vfxSpawner, ISfxPlayer* sfxPlayer,
                    IProjectileSpawner* projectileSpawner, IFollowingCamera* followingCamera);
    void Register(SkillController* skillController, fendrel::Aircraft* aircraft);
    void UpgradeLevel(int32_t level) { _level = level; }

    void Activate();
    void ActivateUpdate();
    void ActivateCancel();
    void UpdateSkill();
    void ResetSkill();
    // Asks the controller to release it; nothing without one.
    void RequestRelease();
    void Release();

protected:
    virtual void OnActivate() = 0;
    virtual void OnActivateUpdate() {}
    virtual void OnActivateCancel() {}
    virtual void OnReset() {}
    virtual void OnRelease() = 0;

    IVfxSpawner* VfxSpawner() const { return _vfxSpawner; }
    ISfxPlayer* SfxSpawner() const { return _sfxSpawner; }
    IProjectileSpawner* ProjectileSpawner() const { return _projectileSpawner; }
    IFollowingCamera* FollowingCamera() const { return _followingCamera; }

private:
    engine::Ref<engine::Component> _originalPrefab;
    const SkillSettings* _settings = nullptr;
    float _duration = 0.0f;
    float _maxCharges = 0.0f;
    float _cooldown = 0.0f;
    float _progress = 0.0f;
    float _remainingTime = 0.0f;
    float _charges = 0.0f;
    float _lastActivationTime = 0.0f;  // kept for concrete skills; nothing here reads it
    int32_t _level = 1;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxSpawner = nullptr;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    engine::Ref<IPool> _pool;
    engine::Ref<SkillController> _skillController;
    engine::Ref<fendrel::Aircraft> _aircraft;
    IInputHandler* _inputHandler = nullptr;  // nothing sets it
};

}  // namespace fendrel
