#pragma once
// The tutorials of the game scene, in priority order: it switches on the first one that is due and
// off every one before it, and looks again whenever a tutorial ends. It also owns the id that marks
// the introductory level as passed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fendrel {

class TutorialBase;

class TutorialsManager final : public engine::Component {
public:
    // Stands in the passed tutorials once the introductory level is behind the player.
    static constexpr const char* GameplayIntroTutorialId = "gameplay_intro_tutorial";

    // Scene data: every tutorial of the scene, first = highest priority.
    void SetTutorials(std::vector<engine::Ref<TutorialBase>> tutorials) { _tutorials = std::move(tutorials); }
    const std::vector<engine::Ref<TutorialBase>>& Tutorials() const { return _tutorials; }

    // Switches off the tutorials that are not due, up to the first that is, which is switched on;
    // those after it are left as they are. False when none is due.
    bool ExistsTutorialToShowNow();
    // The first tutorial with the id; false with none.
    bool TryGetTutorial(const std::string& id, TutorialBase*& tutorial) const;

private:
    void Awake() override;
    void OnDestroy() override { _completed.clear(); }
    void TutorialCompleted(TutorialBase& tutorial);

    std::vector<engine::Ref<TutorialBase>> _tutorials;
    std::vector<engine::Subscription> _completed;
};

}  // namespace fendrel
