// A pit-stop drag moves one skill item every frame: the frame must not allocate.
#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"

#include <benchmark/benchmark.h>

namespace {

// Drags one skill item through whole engine frames and reports the average number of heap
// allocations per frame. The item is placed in a slot, a drag is begun and sixty moves run first,
// so that whatever the first frames allocate falls before the starting count. Each measured
// iteration then sends one OnDrag and runs one frame, reusing the same event object.
void BM_SkillItemDragFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& slotObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("slot");
    auto& slot = slotObject.AddComponent<fendrel::SkillSlotView>();
    engine::GameObject& itemObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("item");
    auto& item = itemObject.AddComponent<fendrel::SkillItemView>();
    item.SetParts({.background = &itemObject.AddComponent<engine::ui::Image>(),
                   .canvasGroup = &itemObject.AddComponent<engine::ui::CanvasGroup>()});
    slot.Place(item);
    engine::ui::PointerEventData data;
    item.OnBeginDrag(data);
    for (int i = 0; i < 60; ++i) {
        data.position = {static_cast<float>(i), 10.0f};
        item.OnDrag(data);
        engine.Frame(1.f / 60);  // warm
    }
    const long long before = testsupport::AllocationCount();
    float x = 0.0f;
    for (auto _ : state) {
        // Climbs by 3 a frame and wraps: 498 gives 501, which is over 500, so the next value is 0.
        // The pointer therefore moves in every iteration.
        x = x > 500.0f ? 0.0f : x + 3.0f;
        data.position = {x, 400.0f};
        item.OnDrag(data);
        engine.Frame(1.f / 60);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SkillItemDragFrame);

}  // namespace
