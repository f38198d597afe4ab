/*
 * Shows the current mission on the button and opens a pop-up when it is tapped. Awake hooks the
 * tap; Initialize stores the services, draws once and then listens for mission changes, each of
 * which draws again. OnDestroy ends both subscriptions, because their handlers capture `this`.
 */
#include "game/Scripts/UI/Buttons/ProgressButton.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void ProgressButton::Awake() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
}

void ProgressButton::OnDestroy() {
    _click.Unsubscribe();
    _missionChanged.Unsubscribe();
}

void ProgressButton::Initialize(IChapterManager& chapterManager, IUIManager& uiManager,
                                IHapticsService& hapticsService) {
    // Initialize may run again: the listener on the former manager goes before the pointers
    // change.
    _missionChanged.Unsubscribe();
    _chapterManager = &chapterManager;
    _uiManager = &uiManager;
    _hapticsService = &hapticsService;
    Refresh();
    _missionChanged = chapterManager.OnMissionChanged().Subscribe([this] { Refresh(); });
}

void ProgressButton::Refresh() {
    const int32_t number = _chapterManager->CurrentMissionNumber();
    const MissionSettings* mission = _chapterManager->GetMissionSettings(number);
    // Without settings for this number the label and the icon keep what they showed before.
    if (mission == nullptr) {
        return;
    }
    cardview::SetText(_parts.label.Get(), mission->Title() + " " + engine::FormatInt(number));
    cardview::SetIcon(_parts.icon.Get(), mission->Icon());
}

void ProgressButton::Clicked() {
    // The three service pointers are set together in Initialize, so this one test covers the
    // haptics service as well.
    if (_uiManager == nullptr) {
        return;
    }
    _hapticsService->Haptic(HapticTypes::MediumImpact);
    _uiManager->ShowPopUpWithReference(_parts.assetReference, nullptr);
}

}  // namespace fendrel
