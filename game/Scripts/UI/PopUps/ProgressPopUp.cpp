/*
 * Fills a pop-up with one button per mission of the current chapter when it awakes. Awake uses the
 * managers that Construct stores, so Construct has to run first. The chapter, its settings and the
 * current mission number are read once, there.
 */
#include "game/Scripts/UI/PopUps/ProgressPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void ProgressPopUp::Construct(IUIManager& uiManager, IChapterManager& chapterManager) {
    _uiManager = &uiManager;
    _chapterManager = &chapterManager;
}

void ProgressPopUp::Awake() {
    UIPopUp::Awake();
    if (engine::ui::Button* button = _parts.closeButton.Get()) {
        _close = button->OnClick().Subscribe([this] { _uiManager->ReturnPopUp(this, false); });
    }
    const int32_t chapter = _chapterManager->CurrentChapterNumber();
    cardview::SetText(_parts.chapterLabel.Get(), "Chapter " + engine::FormatInt(chapter));
    const ChapterSettings* settings = _chapterManager->GetChapterSetting(chapter);
    // The chapter label is set by now, so without settings or a prefab the pop-up still names its
    // chapter but lists no missions.
    if (settings == nullptr || _parts.missionViewButtonPrefab == nullptr) {
        return;
    }
    const int32_t current = _chapterManager->CurrentMissionNumber();
    int number = 1;
    for (const MissionSettings* mission : settings->Missions()) {
        if (mission == nullptr) {
            // An empty slot still uses up its number: with the second of three missing, the
            // buttons get 1 and 3, which keeps them comparable with the current mission number.
            ++number;
            continue;
        }
        engine::GameObject& made =
            _parts.missionViewButtonPrefab->InstantiateWithoutInjection(_parts.content.Get());
        MissionViewButton* view = made.GetComponent<MissionViewButton>();
        if (view == nullptr) {
            engine::Log::Error("Error. The mission template has no MissionViewButton");
            engine::Destroy(made);
            return;
        }
        view->Initialize(*mission, number, current);
        _missionViews.emplace_back(view);
        ++number;
    }
    cardview::RebuildLayouts({_parts.content.Get()});
}

}  // namespace fendrel
