/*
 * Declares a pop-up that builds its mission buttons in Awake from the scene parts and two
 * managers. SetParts and Construct both have to come before Awake, which reads what they store.
 */
#pragma once
// The current chapter's missions, one button each, in order: those behind the player marked done,
// the current one plain, the later ones faded.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/UI/Buttons/MissionViewButton.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

#include <vector>

namespace fendrel {

class ProgressPopUp final : public UIPopUp {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> closeButton{};
        engine::Ref<engine::ui::RectTransform> content{};
        // Not owned here; while it is null the pop-up makes no mission buttons.
        const engine::Prefab* missionViewButtonPrefab = nullptr;
        engine::Ref<engine::ui::Text> chapterLabel{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, IChapterManager& chapterManager);

    // In mission order but without entries for empty mission slots, so with the second mission
    // missing, index 1 holds mission 3. Empty until Awake has run.
    const std::vector<engine::Ref<MissionViewButton>>& MissionViews() const { return _missionViews; }

private:
    void Awake() override;
    // The click handler captures this, so it must not outlast the pop-up.
    void OnDestroy() override { _close.Unsubscribe(); }

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IChapterManager* _chapterManager = nullptr;
    engine::Subscription _close;
    std::vector<engine::Ref<MissionViewButton>> _missionViews;
};

}  // namespace fendrel
