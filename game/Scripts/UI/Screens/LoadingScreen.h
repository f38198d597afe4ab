#pragma once
// The screen the asset manager shows while its queue of loading operations runs: a progress bar
// and the description of the running operation, read once per frame. The first loading of the run
// shows its own look (the first-launch objects), every later one the other.
//
// It can also run a queue by itself (Load): the bar then eases toward each operation's reported
// progress at 5 per second of real time.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"

#include <deque>
#include <memory>
#include <vector>

namespace fendrel {

class LoadingScreen final : public engine::Component {
public:
    // Scene data.
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }
    void SetProgressFill(engine::ui::Slider* progressFill) { _progressFill = progressFill; }
    void SetLoadingLabel(engine::ui::Text* loadingLabel) { _loadingLabel = loadingLabel; }
    void SetFirstLaunchObjects(std::vector<engine::GameObject*> objects);
    void SetOtherLaunchObjects(std::vector<engine::GameObject*> objects);

    // Shows the look of this loading and starts reading the manager's current operation.
    void BeginUpdate(IAssetManager& assetManager, bool isFirstLoading);
    // Stops reading and hides the screen.
    void Dispose();

    // Runs the operations in queue order (the queue is walked, not emptied), then hides the canvas.
    engine::Task<> Load(std::deque<std::shared_ptr<ILoadingOperation>> queue);

    float BarValue() const;
    const std::string& LabelText() const;
    float TargetProgress() const { return _targetProgress; }
    bool IsReading() const { return static_cast<bool>(_readingRoutine); }

private:
    bool CanvasShown() const;
    void SetBar(float value);
    engine::Routine ReadProgress();
    engine::Routine FillBar();

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Slider> _progressFill;
    engine::Ref<engine::ui::Text> _loadingLabel;
    std::vector<engine::Ref<engine::GameObject>> _firstLaunchObjects;
    std::vector<engine::Ref<engine::GameObject>> _otherLaunchObjects;
    float _targetProgress = 0;
    IAssetManager* _assetManager = nullptr;
    engine::RoutineHandle _readingRoutine;
    engine::RoutineHandle _fillRoutine;
};

}  // namespace fendrel
