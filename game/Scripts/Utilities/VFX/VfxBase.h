#pragma once
// A pooled visual effect: it plays, then returns itself to the pool after its delay of scaled game
// time (the delay is frozen while the time scale is 0). Each activation starts the delay afresh.
// The delay is a per-frame check rather than a routine, so that lending an effect allocates nothing.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

namespace engine {
class Transform;
}

namespace fendrel {

class VfxBase : public engine::Component, public IPoolable {
public:
    void Construct(IPool& pool);

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    virtual void Play() = 0;
    // Plays attached to `target` at the local `offset`, following it until it goes away.
    virtual void PlayOn(engine::Transform& target, const engine::Vector3& offset) = 0;

    float ReturnToPoolDelay() const { return _returnToPoolDelay; }
    // Scene data.
    void SetReturnToPoolDelay(float seconds) { _returnToPoolDelay = seconds; }

    // Stops the effect and returns it at once.
    void ForcedReturnToPool();

    // Effects that follow a target: whether one is followed now, and whether it is gone or inactive.
    virtual bool IsFollowingTarget() const { return false; }
    virtual bool HasLostTarget() const { return false; }

protected:
    virtual void PrepareForReturningToPool() = 0;
    void ReturnToPool();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _returnToPoolDelay = 1.0f;
    engine::Ref<engine::Component> _originalPrefab;
    engine::Ref<IPool> _pool;
    double _returnAt = 0.0;
    bool _returnPending = false;

    ENGINE_SETTINGS_FIELDS(VfxBase, _returnToPoolDelay)
};

}  // namespace fendrel
