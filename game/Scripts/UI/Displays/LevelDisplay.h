#pragma once
// The level and chapter labels of the home and gameplay screens, set when initialised.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace fendrel {

class IChapterManager;
class ISaveLoadService;
struct ProgressData;
struct TutorialProgressData;

// "Level {GlobalLevel}" once the introductory level is passed, "Tutorial" before.
class LevelDisplay final : public engine::Component {
public:
    // Scene data.
    void SetLabel(engine::ui::Text* label) { _label = label; }
    engine::ui::Text* Label() const { return _label.Get(); }

    void Initialize(ISaveLoadService& saveLoadService, IChapterManager& chapterManager);

private:
    engine::Ref<engine::ui::Text> _label;
    const ProgressData* _progressData = nullptr;
    const TutorialProgressData* _tutorialProgressData = nullptr;
};

// "Chapter {Chapter}".
class ChapterDisplay final : public engine::Component {
public:
    // Scene data.
    void SetLabel(engine::ui::Text* label) { _label = label; }
    engine::ui::Text* Label() const { return _label.Get(); }

    void Initialize(ISaveLoadService& saveLoadService);

private:
    engine::Ref<engine::ui::Text> _label;
    const ProgressData* _progressData = nullptr;
};

}  // namespace fendrel
