/*
 * Prepares the screen after a level: it wires the continue button, writes the mission title and
 * starts the loot list with the win or lose flag that the derived class gave the constructor. What
 * continuing means is left to the derived class, through RaiseContinue.
 */
#include "game/Scripts/UI/Screens/LevelEndScreen.h"

#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/UI/LootViewSystem/LootItemsContainerView.h"

namespace fendrel {

void LevelEndScreen::Construct(IUIManager& uiManager, ILootManager& lootManager,
                               IStatInitializer& statInitializer, IChapterManager& chapterManager) {
    _uiManager = &uiManager;
    _lootManager = &lootManager;
    _statInitializer = &statInitializer;
    _chapterManager = &chapterManager;
}

void LevelEndScreen::Awake() {
    UIScreen::Awake();
    if (engine::ui::Button* button = _parts.continueButton.Get()) {
        _continueClicked = button->OnClick().Subscribe([this] { RaiseContinue(); });
    }
    engine::ui::Text* mission = _parts.missionLabel.Get();
    if (mission != nullptr && _chapterManager != nullptr) {
        const MissionSettings* settings =
            _chapterManager->GetMissionSettings(_chapterManager->CurrentMissionNumber());
        // A mission without settings clears the label, so no text from the scene is left standing
        // as a title.
        mission->SetText(settings != nullptr ? settings->Title() : std::string());
    }
    LootItemsContainerView* loot = _parts.lootItemsContainerView.Get();
    // Construct sets all four pointers together, so testing the UI manager also covers the three
    // dereferenced beside it.
    if (loot != nullptr && _uiManager != nullptr) {
        loot->Initialize(*_uiManager, *_lootManager, *_statInitializer, *_chapterManager, _isWin);
    }
}

void LevelEndScreen::OnDestroy() {
    _continueClicked.Unsubscribe();
}

}  // namespace fendrel
