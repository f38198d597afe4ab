/*
 * Writes the level and chapter labels from the saved progress, once per Initialize call, with no
 * subscription to later changes.
 */
#include "game/Scripts/UI/Displays/LevelDisplay.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>

namespace fendrel {

void LevelDisplay::Initialize(ISaveLoadService& saveLoadService, IChapterManager&) {
    PersistentData& data = saveLoadService.PersistentData();
    _progressData = &data.ProgressData;
    _tutorialProgressData = &data.TutorialProgressData;
    const auto& passed = _tutorialProgressData->PassedTutorialIds;
    // The list of passed tutorials decides the text, not the level number: with GlobalLevel 4 the
    // label reads "Level 4" if the intro id is listed and "Tutorial" if it is not.
    const bool introPassed =
        std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) != passed.end();
    cardview::SetText(_label.Get(),
                      introPassed ? "Level " + engine::FormatInt(_progressData->GlobalLevel) : "Tutorial");
}

void ChapterDisplay::Initialize(ISaveLoadService& saveLoadService) {
    _progressData = &saveLoadService.PersistentData().ProgressData;
    cardview::SetText(_label.Get(), "Chapter " + engine::FormatInt(_progressData->Chapter));
}

}  // namespace fendrel
