#pragma once
// The skill roulette: a horizontal tape of skill items that races along for a few seconds, then
// picks one item with a chance weighted by its level, hands that skill to the skill service as
// the run's skill, and glides the tape until the picked item rests in place. A new player's tape
// is filled from a fixed set of skills. It runs on real time. Whoever places it calls Initialize
// once.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/math/Random.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fendrel {

class ISaveLoadService;
class ISkillInitializer;
class SkillItemView;
class SkillSettings;
struct ProgressData;

class StartSkillSelectionDisplay final : public engine::Component {
public:
    // The highest global level that still fills the tape from the rigged skills.
    static constexpr int32_t riggedLevel = 6;
    // Skills asked of the skill service for one fill.
    static constexpr int32_t SourceCount = 20;

    struct Parts {
        const engine::Prefab* itemViewPrefab = nullptr;
        engine::Ref<engine::ui::RectTransform> contentRect{};
        engine::Ref<engine::ui::RectTransform> viewRect{};
        engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayoutGroup{};
        std::vector<const SkillSettings*> riggedSkills{};
    };
    struct Tuning {
        int32_t visibleCount = 7;
        float spacing = 0.0f;  // the items' width and height
        float scrollDuration = 3.0f;
        float scrollSpeed = 2000.0f;
        float deceleration = 1.0f;  // kept as authored; the scroll runs at one speed
        float snapDuration = 1.0f;
        std::array<float, 7> weights{50.0f, 26.0f, 15.0f, 5.0f, 2.5f, 1.0f, 0.5f};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    void SetTuning(const Tuning& tuning) { _tuning = tuning; }
    const Parts& GetParts() const { return _parts; }
    const Tuning& GetTuning() const { return _tuning; }
    // The tape's draws; the engine's default generator unless set.
    void SetRandom(engine::IRandom* random) { _random = random; }

    const std::vector<engine::Ref<SkillItemView>>& Views() const { return _views; }
    SkillItemView* SelectedItemView() const { return _selectedItemView.Get(); }
    // Tape items that hold a skill (the first ones; the rest are hidden).
    size_t FilledCount() const { return _filledCount; }
    bool IsSpinning() const;

    void Initialize(ISkillInitializer& skillInitializer, ISaveLoadService& saveLoadService);
    // Refills the tape and spins it again from the start.
    void StartSpin();
    // The level-weighted pick; the last item when the sums fall short, none from an empty list.
    SkillItemView* PickRandom(const std::vector<SkillItemView*>& items);
    // Levels count 1 to 7; outside that they weigh as the nearest.
    float LevelWeight(int32_t level) const;
    static float EaseOutBack(float t);

    // The distance from one item to the next.
    float Step() const;

private:
    void FillTape();
    engine::Routine Spin();
    engine::Routine SnapToIndex(int32_t index);
    void Wrap();
    engine::IRandom& Random() const { return _random != nullptr ? *_random : engine::DefaultRandom(); }

    Parts _parts;
    Tuning _tuning;
    engine::IRandom* _random = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    ProgressData* _progressData = nullptr;
    std::vector<engine::Ref<SkillItemView>> _views;
    size_t _filledCount = 0;
    float _itemWidth = 0.0f;
    float _elapsed = 0.0f;
    float _currentSpeed = 0.0f;
    engine::Ref<SkillItemView> _selectedItemView;
    engine::RoutineHandle _spin;
    std::vector<SkillItemView*> _pickList;  // reused by every pick
};

}  // namespace fendrel
