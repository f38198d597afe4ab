#pragma once
// One tutorial of the scene: an id written to the passed tutorials once it counts as passed, the
// test of whether it is due now, and the event raised when its last step has completed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace fendrel {

class TutorialBase : public engine::Component {
public:
    const std::string& Id() const { return _tutorialId; }
    // Scene data.
    void SetTutorialId(std::string id) { _tutorialId = std::move(id); }

    engine::Event<TutorialBase&> OnComplete;

    virtual bool ShouldShowNow() = 0;
    void OnCompleteAction() { OnComplete.Invoke(*this); }

protected:
    TutorialBase() = default;

private:
    std::string _tutorialId;
};

}  // namespace fendrel
