#pragma once
// A skill button of the in-flight controls. Its lock works now; the skills issue brings the skill it
// shows (icon, charges or remaining time, fill) and triggers on enter, down, exit and up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace fendrel {

class SkillInput final : public engine::Component {
public:
    void Lock(bool value);
    bool Locked() const { return _locked; }

    // Scene data.
    void SetLockedState(engine::GameObject* lockedState) { _lockedState = lockedState; }

private:
    void Awake() override;

    engine::Ref<engine::GameObject> _lockedState;
    bool _locked = false;
};

}  // namespace fendrel
