#pragma once
// The skill carousel: the filled skill slots of a skill handler shown as skill items in a row of
// holders, the current skill in the middle, the next one before it and the previous one after it.
// The current holder pulses, faster the fuller the bound energy is. Item views are kept in an idle
// queue and reused on every refresh.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/SkillSystem/SkillInfo.h"
#include "game/Scripts/UI/HUDSystem/IHUDInitializer.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Prefab;
}

namespace fendrel {

class IEnergy;
class IPool;
class ISkillHandler;
class ISkillInitializer;
class SkillItemView;
class SkillStateView;

class HUDSkillDisplay final : public engine::Component, public IHUDElement {
public:
    static constexpr size_t poolSize = 6;

    void Initialize(ISkillHandler* skillHandler, IEnergy* energy, ISkillInitializer* skillInitializer,
                    IPool* pool);
    void Deinitialize() override;

    // The views in the holders, holder by holder.
    const std::vector<SkillItemView*>& ActiveViews() const { return _activeViews; }
    size_t IdleViewCount() const { return _skillItemViews.size(); }
    // Every view this display has made.
    size_t MadeViewCount() const { return _madeViews; }
    float Power() const { return _power; }
    float Phase() const { return _phase; }

    // Scene data.
    void SetSkillItemViewPrefab(const engine::Prefab* prefab) { _skillItemViewPrefab = prefab; }
    void SetSkillHolders(std::vector<engine::Ref<engine::ui::RectTransform>> holders) {
        _skillHolders = std::move(holders);
    }
    void SetSkillPoolTransform(engine::ui::RectTransform* pool) { _skillPoolTransform = pool; }
    void SetCurrent(engine::ui::RectTransform* holder, engine::ui::RectTransform* overlay) {
        _currentHolder = holder;
        _currentOverlay = overlay;
    }
    void SetPulse(float frequency, float amplitude, float speed) {
        _frequency = frequency;
        _amplitude = amplitude;
        _speed = speed;
    }

private:
    void LateUpdate() override;
    void OnDestroy() override;
    void Refresh();
    void ReturnActiveViews();
    SkillItemView* MakeView();
    SkillItemView* TakeIdleView();

    const engine::Prefab* _skillItemViewPrefab = nullptr;
    std::vector<engine::Ref<engine::ui::RectTransform>> _skillHolders;
    engine::Ref<engine::ui::RectTransform> _skillPoolTransform;
    engine::Ref<engine::ui::RectTransform> _currentHolder;
    engine::Ref<engine::ui::RectTransform> _currentOverlay;
    float _frequency = 0.0f;  // authored per display: at 0 the current holder never pulses
    float _amplitude = 0.1f;
    float _speed = 1.0f;
    float _maxScale = 1.1f;  // authored; nothing reads it
    engine::Ref<ISkillHandler> _skillHandler;
    IPool* _pool = nullptr;
    ISkillInitializer* _skillInitializer = nullptr;
    engine::Ref<IEnergy> _energy;
    std::unordered_map<std::string, engine::Ref<SkillStateView>> _skillStateViews;
    std::deque<SkillItemView*> _skillItemViews;
    std::vector<SkillItemView*> _activeViews;
    std::vector<const SkillInfo*> _filled;  // reused by every refresh
    size_t _madeViews = 0;
    float _phase = 0.0f;
    float _power = 0.0f;
    engine::Subscription _skillsUpdated;
    engine::Subscription _energyChanged;
};

}  // namespace fendrel
