/*
 * Builds a row of skill items, scrolls it for a set time, then picks one filled item by level
 * weight and glides the tape to it. Initialize creates the items and starts the first spin;
 * StartSpin can then be called again to refill and rerun with the same items. The item order on
 * the tape matters throughout, since filled items are taken from the front and the pick's index
 * gives its resting position. Scroll and glide share one elapsed counter, which each resets before
 * use.
 */
#include "game/Scripts/UI/Displays/StartSkillSelectionDisplay.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

namespace {

engine::ui::RectTransform* RectOf(SkillItemView* item) {
    return item != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&item->GetTransform()) : nullptr;
}

}  // namespace

void StartSkillSelectionDisplay::Initialize(ISkillInitializer& skillInitializer,
                                            ISaveLoadService& saveLoadService) {
    _skillInitializer = &skillInitializer;
    _progressData = &saveLoadService.PersistentData().ProgressData;

    // A repeated Initialize destroys the items of the earlier one before building new ones.
    for (const engine::Ref<SkillItemView>& view : _views) {
        if (view) {
            engine::Destroy(view->GetGameObject());
        }
    }
    _views.clear();
    _itemWidth = _tuning.spacing;
    engine::ui::RectTransform* content = _parts.contentRect.Get();
    if (_parts.itemViewPrefab == nullptr || content == nullptr) {
        engine::Log::Error("Error. The skill roulette has no item template or tape.");
        return;
    }
    // Four items beyond the visible count, so 7 visible makes 11 on the tape.
    const int32_t count = _tuning.visibleCount + 4;
    _views.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        auto* item =
            _parts.itemViewPrefab->InstantiateWithoutInjection(content).GetComponent<SkillItemView>();
        if (item == nullptr) {
            engine::Log::Error("Error. The skill roulette's item template has no SkillItemView.");
            return;
        }
        item->InitializeSimple();
        if (engine::ui::RectTransform* rect = RectOf(item)) {
            rect->SetAnchoredPosition({_itemWidth * static_cast<float>(i), 0.0f});
            rect->SetSizeDelta({_itemWidth, _itemWidth});
        }
        _views.emplace_back(item);
    }
    // Filling the tape hides the items without a skill, so this comes before the layout pass that
    // the start position is measured from.
    StartSpin();

    engine::ui::Canvas::ForceUpdateCanvases();
    const float step = Step();
    const engine::ui::RectTransform* window = _parts.viewRect.Get();
    if (step > 0.0f && window != nullptr) {
        engine::Vector3 position = content->LocalPosition();
        // Rounds the window width up to whole steps so the tape starts on an item edge: a window
        // of 1000 with a step of 300 gives 4 steps, x = -1200.
        position.x = -std::ceil(window->Size().x / step) * step;
        content->SetLocalPosition(position);
    }
}

bool StartSkillSelectionDisplay::IsSpinning() const {
    return !_spin.Empty() && engine::Engine::Current().GetScheduler().IsRunning(_spin);
}

float StartSkillSelectionDisplay::Step() const {
    const engine::ui::RectTransform* first = _views.empty() ? nullptr : RectOf(_views.front().Get());
    // Uses the real width of the first item when there is one, as layout may have changed it from
    // the authored size.
    const float width = first != nullptr ? first->Size().x : _itemWidth;
    const float gap = _parts.horizontalLayoutGroup ? _parts.horizontalLayoutGroup->Spacing() : 0.0f;
    return width + gap;
}

void StartSkillSelectionDisplay::StartSpin() {
    // Ends a running spin so that two routines never move the tape at once. A spin stopped before
    // its pick applies no skill. Clearing the handle makes IsSpinning false if one of the early
    // returns below is taken.
    StopAllRoutines();
    _spin = {};
    if (_skillInitializer == nullptr || _progressData == nullptr) {
        engine::Log::Error("Error. The skill roulette was not initialised.");
        return;
    }
    FillTape();
    if (_filledCount == 0) {
        engine::Log::Warning("The skill roulette has no skill to offer; it does not spin.");
        return;
    }
    _spin = StartRoutine(Spin());
}

void StartSkillSelectionDisplay::FillTape() {
    std::vector<SkillInfo> source =
        _progressData->GlobalLevel <= riggedLevel
            ? _skillInitializer->SelectRiggedSkillsForCards(_parts.riggedSkills, SourceCount)
            : _skillInitializer->SelectSkillsForCards(SourceCount);
    _filledCount = 0;
    engine::IRandom& random = Random();
    for (const engine::Ref<SkillItemView>& view : _views) {
        if (!view) {
            continue;
        }
        const SkillSettings* settings = nullptr;
        SkillInfo info;
        // Fewer skills than items: the tape shows what there is and hides the rest.
        while (settings == nullptr && !source.empty()) {
            const size_t index = static_cast<size_t>(random.Range(0, static_cast<int>(source.size())));
            info = source[index];
            // Each drawn entry is removed, so none lands on two items. An entry without settings
            // is logged and dropped, and the loop draws again for the same item until one works or
            // the source runs out.
            source.erase(source.begin() + static_cast<std::ptrdiff_t>(index));
            settings = _skillInitializer->GetSkillSettings(info.Id);
            if (settings == nullptr) {
                engine::Log::Error("Error. SkillSettings is Null for id " + info.Id + ".");
            }
        }
        engine::GameObject& go = view->GetGameObject();
        if (settings == nullptr) {
            if (go.ActiveSelf()) {
                go.SetActive(false);
            }
            continue;
        }
        if (!go.ActiveSelf()) {
            go.SetActive(true);
        }
        view->Initialize(_parts.contentRect.Get(), *settings, info.Level);
        ++_filledCount;
    }
}

engine::Routine StartSkillSelectionDisplay::Spin() {
    _elapsed = 0.0f;
    _currentSpeed = _tuning.scrollSpeed;
    while (_elapsed < _tuning.scrollDuration) {
        // Unscaled time keeps the tape moving while the game's time scale is zero.
        const float dt = engine::Time::UnscaledDeltaTime();
        _elapsed += dt;
        if (engine::ui::RectTransform* content = _parts.contentRect.Get()) {
            engine::Vector3 position = content->LocalPosition();
            position.x += dt * _currentSpeed;
            content->SetLocalPosition(position);
            Wrap();
        }
        co_await engine::NextFrame{};
    }

    _pickList.clear();
    // Only the filled items may be picked. They sit at the front of the tape, so an index in this
    // list is also the item's place on the tape.
    for (size_t i = 0; i < _filledCount && i < _views.size(); ++i) {
        _pickList.push_back(_views[i].Get());
    }
    // The pick ignores where the scroll stopped; the glide afterwards brings the tape to the
    // chosen item.
    SkillItemView* picked = PickRandom(_pickList);
    _selectedItemView = picked;
    if (picked == nullptr) {
        co_return;
    }
    const auto at = std::find(_pickList.begin(), _pickList.end(), picked);
    const int32_t index = static_cast<int32_t>(at - _pickList.begin());
    // The skill is applied before the glide, so the choice stands even if the glide is cut short.
    _skillInitializer->ApplySelectedSkills({SkillInfo(picked->SkillId(), picked->SkillLevel())});
    co_await SnapToIndex(index);
}

void StartSkillSelectionDisplay::Wrap() {
    engine::ui::RectTransform* content = _parts.contentRect.Get();
    const engine::ui::RectTransform* window = _parts.viewRect.Get();
    if (content == nullptr || window == nullptr) {
        return;
    }
    const float step = Step();
    const float total = step * static_cast<float>(_filledCount);
    engine::Vector3 position = content->LocalPosition();
    if (position.x > -(window->Size().x * 0.5f)) {
        engine::ui::Canvas::ForceUpdateCanvases();
        // The jump is one step less than the filled length, a whole number of steps, so the items
        // keep their alignment. With 11 filled items and a step of 100, x = -90 becomes -1090.
        position.x -= total - step;
        content->SetLocalPosition(position);
    }
    if (position.x < -total) {
        engine::ui::Canvas::ForceUpdateCanvases();
        position.x += total - step;
        content->SetLocalPosition(position);
    }
}

engine::Routine StartSkillSelectionDisplay::SnapToIndex(int32_t index) {
    engine::ui::RectTransform* content = _parts.contentRect.Get();
    if (content == nullptr) {
        co_return;
    }
    const engine::Vector2 start = content->AnchoredPosition();
    // Items lie to the right of the tape's origin, so the tape moves left by one step per index:
    // index 3 with a step of 100 rests at x = -300.
    const engine::Vector2 target{static_cast<float>(index) * -Step(), start.y};
    _elapsed = 0.0f;
    while (_elapsed < _tuning.snapDuration) {
        _elapsed += engine::Time::UnscaledDeltaTime();
        // The clamp stops a long last frame from overshooting. A snap duration of zero skips the
        // loop, so this never divides by zero and the tape goes straight to the target.
        const float t = std::clamp(_elapsed / _tuning.snapDuration, 0.0f, 1.0f);
        // The tape is looked up again each frame because it may be destroyed while the routine
        // waits.
        if (engine::ui::RectTransform* moving = _parts.contentRect.Get()) {
            moving->SetAnchoredPosition(start + (target - start) * t);
        }
        co_await engine::NextFrame{};
    }
    if (engine::ui::RectTransform* moving = _parts.contentRect.Get()) {
        moving->SetAnchoredPosition(target);
    }
}

// Walks the running sum of weights until it reaches a random share of the total. For levels 1, 1
// and 2 the weights 50, 50 and 26 total 126; a draw of 0.9 gives 113.4, which passes 50 and 100
// and stops at the third item.
SkillItemView* StartSkillSelectionDisplay::PickRandom(const std::vector<SkillItemView*>& items) {
    if (items.empty()) {
        return nullptr;
    }
    float total = 0.0f;
    for (const SkillItemView* item : items) {
        total += LevelWeight(item->SkillLevel());
    }
    const float r = Random().Value();
    float sum = 0.0f;
    for (SkillItemView* item : items) {
        sum += LevelWeight(item->SkillLevel());
        if (total * r <= sum) {
            return item;
        }
    }
    return items.back();
}

float StartSkillSelectionDisplay::LevelWeight(int32_t level) const {
    // A level outside 1..7 would read past the table.
    const int32_t clamped = std::clamp<int32_t>(level, 1, static_cast<int32_t>(_tuning.weights.size()));
    // The table starts at level 1, so level 3 reads index 2, weight 15 by default, and level 9
    // counts as 7, weight 0.5.
    return _tuning.weights[static_cast<size_t>(clamped - 1)];
}

// Runs from 0 at t = 0 to 1 at t = 1 but goes past 1 on the way: t = 0.5 gives about 1.088. The
// input is not clamped.
float StartSkillSelectionDisplay::EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return u * u * c1 + u * u * u * c3 + 1.0f;
}

}  // namespace fendrel
