/*
 * Shows loading progress in two ways that share one bar and label. BeginUpdate starts a routine
 * that copies the asset manager's current operation to the bar every frame, until the canvas is
 * off or Dispose stops it. Load runs a queue of operations itself, one after another: their
 * reports only move _targetProgress, and the FillBar routine raises the bar towards it.
 */
#include "game/Scripts/UI/Screens/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace fendrel {

namespace {
// Plain pointers become references that can be tested later, which SetAllActive relies on to skip
// objects that no longer exist.
std::vector<engine::Ref<engine::GameObject>> Refs(const std::vector<engine::GameObject*>& objects) {
    std::vector<engine::Ref<engine::GameObject>> refs;
    refs.reserve(objects.size());
    for (engine::GameObject* object : objects) {
        refs.emplace_back(object);
    }
    return refs;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

// An operation may report more than its whole; the bar could never reach such a target.
float ClampProgress(float progress) {
    return std::clamp(progress, 0.0f, 1.0f);
}

// LabelText returns a reference, so its fallback has to outlive the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

void LoadingScreen::SetFirstLaunchObjects(std::vector<engine::GameObject*> objects) {
    _firstLaunchObjects = Refs(objects);
}

void LoadingScreen::SetOtherLaunchObjects(std::vector<engine::GameObject*> objects) {
    _otherLaunchObjects = Refs(objects);
}

void LoadingScreen::BeginUpdate(IAssetManager& assetManager, bool isFirstLoading) {
    _assetManager = &assetManager;
    SetAllActive(_firstLaunchObjects, isFirstLoading);
    SetAllActive(_otherLaunchObjects, !isFirstLoading);
    _readingRoutine = StartRoutine(ReadProgress());
}

void LoadingScreen::Dispose() {
    if (_readingRoutine) {
        StopRoutine(_readingRoutine);
    }
    _readingRoutine = engine::RoutineHandle();
    GetGameObject().SetActive(false);
}

engine::Routine LoadingScreen::ReadProgress() {
    // Kept only to compare addresses and never dereferenced, so the operation it points to may
    // already be gone.
    const ILoadingOperation* seen = nullptr;
    for (;;) {
        if (!CanvasShown()) {
            SetBar(1);
            co_return;
        }
        ILoadingOperation* current =
            _assetManager != nullptr ? _assetManager->CurrentLoadingOperation() : nullptr;
        // A change of operation, also to none, empties the bar, so the next one does not start
        // from its predecessor's progress.
        if (current != seen) {
            SetBar(0);
            _targetProgress = 0;
            seen = current;
        }
        if (current != nullptr) {
            if (_loadingLabel) {
                _loadingLabel->SetText(current->Description());
            }
            SetBar(ClampProgress(current->Progress()));
        }
        co_await engine::NextFrame{};
    }
}

engine::Task<> LoadingScreen::Load(std::deque<std::shared_ptr<ILoadingOperation>> queue) {
    // The screen can be destroyed while an operation is awaited. The progress callback and the
    // check after the await therefore go through this reference.
    const engine::Ref<LoadingScreen> self(this);
    const engine::CancellationToken alive = DestroyCancellationToken();
    // Has to come before FillBar starts, because that routine ends as soon as it finds the canvas
    // off.
    if (_canvas) {
        _canvas->SetEnabled(true);
    }
    // A routine left from an earlier load would raise the same bar alongside the new one, at twice
    // the speed.
    if (_fillRoutine) {
        StopRoutine(_fillRoutine);
    }
    _fillRoutine = StartRoutine(FillBar());
    for (const std::shared_ptr<ILoadingOperation>& operation : queue) {
        SetBar(0);
        // Reset together with the bar: a target left at 1 would make FillBar fill it again before
        // the new operation has reported anything.
        _targetProgress = 0;
        if (_loadingLabel) {
            _loadingLabel->SetText(operation->Description());
        }
        engine::Task<> load = operation->Load([self](float progress) {
            if (LoadingScreen* screen = self.Get()) {
                screen->_targetProgress = ClampProgress(progress);
            }
        });
        co_await load;
        if (!self) {
            co_return;
        }
        // The bar stops growing once the canvas is off: then there is nothing left to wait for.
        while (BarValue() < _targetProgress && CanvasShown()) {
            co_await engine::Tasks::NextFrame(alive);
        }
        // Counted in real time, so a paused or slowed game clock does not stretch the wait after
        // each operation.
        co_await engine::Tasks::Delay(150, engine::TimeKind::Realtime, alive);
    }
    if (_canvas) {
        _canvas->SetEnabled(false);
    }
    // Without a canvas of its own the bar routine would outlive the load.
    if (_fillRoutine) {
        StopRoutine(_fillRoutine);
    }
    _fillRoutine = engine::RoutineHandle();
}

engine::Routine LoadingScreen::FillBar() {
    while (CanvasShown()) {
        if (BarValue() < _targetProgress) {
            // The bar rises by 5 per second of unscaled time: a frame of 0.02 s adds 0.1, so 0 to
            // 1 takes ten frames. The minimum stops it at the target, so 0.95 goes to 1 and not
            // 1.05. A target below the bar leaves it where it is.
            SetBar(std::min(_targetProgress, BarValue() + 5 * engine::Time::UnscaledDeltaTime()));
        }
        co_await engine::NextFrame{};
    }
}

bool LoadingScreen::CanvasShown() const {
    // A screen authored without its own canvas draws in whatever holds it: it counts as shown.
    const engine::ui::Canvas* canvas = _canvas.Get();
    return canvas == nullptr || canvas->Enabled();
}

void LoadingScreen::SetBar(float value) {
    if (_progressFill) {
        _progressFill->SetValue(value);
    }
}

float LoadingScreen::BarValue() const {
    return _progressFill ? _progressFill->Value() : 0.0f;
}

const std::string& LoadingScreen::LabelText() const {
    return _loadingLabel ? _loadingLabel->GetText() : EmptyText();
}

}  // namespace fendrel
