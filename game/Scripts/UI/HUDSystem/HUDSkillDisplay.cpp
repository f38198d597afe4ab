/*
 * Lays the handler's filled slots over a row of holders and pulses the current holder and its
 * overlay. Initialize binds, fills the idle queue and calls Refresh; later each skills update
 * calls Refresh again, which sends the placed views back to the queue and takes one per holder. A
 * usable view is thus in the idle queue or the active list, not in both. Energy events only store
 * _power, which LateUpdate turns into the speed of the pulse.
 */
#include "game/Scripts/UI/HUDSystem/HUDSkillDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/EnergySystem/IEnergy.h"
#include "game/Scripts/Game/SkillSystem/ISkillHandler.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/UI/HUDSystem/SkillStateView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <cmath>
#include <numbers>

namespace fendrel {

void HUDSkillDisplay::Initialize(ISkillHandler* skillHandler, IEnergy* energy,
                                 ISkillInitializer* skillInitializer, IPool* pool) {
    Deinitialize();
    _skillHandler = skillHandler;
    _energy = energy;
    _skillInitializer = skillInitializer;
    _pool = pool;
    _skillStateViews.clear();
    if (skillHandler != nullptr) {
        _skillsUpdated = skillHandler->OnSkillsUpdated().Subscribe([this] { Refresh(); });
    }
    if (energy != nullptr) {
        // The event reports only later changes, so the present energy is read once here.
        _power = energy->CurrentEnergyPercentage();
        _energyChanged = energy->OnEnergyChanged().Subscribe(
            [this](IEnergy& changed, const EnergyEvent&) { _power = changed.CurrentEnergyPercentage(); });
    }
    // A display bound again keeps the views it made: those in the holders go back to the idle queue,
    // which is topped up to its size rather than filled anew.
    ReturnActiveViews();
    while (_skillItemViews.size() < poolSize) {
        SkillItemView* view = MakeView();
        // Without a view to add the queue would never reach poolSize, and the loop would not end.
        if (view == nullptr) {
            break;
        }
        view->InitializeSimple();
        view->GetGameObject().SetActive(false);
        _skillItemViews.push_back(view);
    }
    _activeViews.reserve(_skillHolders.size());
    _filled.reserve(8);
    Refresh();
}

// Lets go of the events only: the views stay in their holders.
void HUDSkillDisplay::Deinitialize() {
    _skillsUpdated = engine::Subscription();
    _energyChanged = engine::Subscription();
}

SkillItemView* HUDSkillDisplay::MakeView() {
    if (_skillItemViewPrefab == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = _skillPoolTransform.Get();
    engine::GameObject& made =
        _skillItemViewPrefab->InstantiateWithoutInjection(parent != nullptr ? parent : &GetTransform());
    ++_madeViews;
    return made.GetComponent<SkillItemView>();
}

// Views leave at the front and come back at the back, so with 6 views and 3 holders two sets of
// three take turns. With 8 holders the queue runs dry after 6 and two more are made, which later
// join the queue.
SkillItemView* HUDSkillDisplay::TakeIdleView() {
    if (_skillItemViews.empty()) {
        return MakeView();
    }
    SkillItemView* view = _skillItemViews.front();
    _skillItemViews.pop_front();
    return view;
}

void HUDSkillDisplay::ReturnActiveViews() {
    engine::Transform* idle = _skillPoolTransform.Get();
    for (SkillItemView* view : _activeViews) {
        // Without an idle parent the view stays under its holder, merely hidden.
        if (idle != nullptr) {
            view->GetTransform().SetParent(idle, false);
        }
        view->GetGameObject().SetActive(false);
        _skillItemViews.push_back(view);
    }
    _activeViews.clear();
}

void HUDSkillDisplay::Refresh() {
    ISkillHandler* handler = _skillHandler.Get();
    if (handler == nullptr) {
        return;
    }
    const int32_t current = handler->CurrentSkillIndex();
    const std::vector<SkillSlot>& slots = handler->SkillSlots();
    if (slots.empty()) {
        return;
    }
    _filled.clear();
    for (const SkillSlot& slot : slots) {
        if (!slot.Empty()) {
            // These pointers reach into the handler's slots and are used within this call only;
            // the next refresh clears them before filling the list anew.
            _filled.push_back(&*slot.SkillInfo());
        }
    }
    const int32_t n = static_cast<int32_t>(_filled.size());
    // This return, like the one for no slots, comes before the views are taken back, so the last
    // row stays on show.
    if (n == 0) {
        return;
    }
    ReturnActiveViews();
    for (size_t i = 0; i < _skillHolders.size(); ++i) {
        engine::ui::RectTransform* holder = _skillHolders[i].Get();
        SkillItemView* view = TakeIdleView();
        if (view == nullptr) {
            return;
        }
        _activeViews.push_back(view);
        view->GetGameObject().SetActive(true);
        if (holder != nullptr) {
            engine::Transform& transform = view->GetTransform();
            transform.SetParent(holder, false);
            transform.SetLocalPosition(engine::Vector3::Zero());
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform)) {
                rect->SetSizeDelta(holder->Size());
            }
        }
        // With more holders than skills ahead of the current one the plain remainder would go
        // negative: the index wraps into [0, n).
        const int64_t raw = static_cast<int64_t>(current) + 1 - static_cast<int64_t>(i) + n;
        // With 3 skills and current 0, holders 0, 1 and 2 get raw 4, 3 and 2, so skills 1, 0 and
        // 2. With 2 skills, holder 4 gets raw -1, whose remainder -1 is lifted to 1.
        const int64_t index = ((raw % n) + n) % n;
        const SkillInfo& info = *_filled[static_cast<size_t>(index)];
        const SkillSettings* settings =
            _skillInitializer != nullptr ? _skillInitializer->GetSkillSettings(info.Id) : nullptr;
        if (settings != nullptr) {
            view->Initialize(*settings, info.Level);
        }
    }
}

void HUDSkillDisplay::LateUpdate() {
    if (!_energy) {
        return;
    }
    // Summing the phase step by step lets a change of energy alter the pace without a jump in
    // scale. At _power 0 the phase stands still and the scale holds.
    _phase += _speed * _power * engine::Time::DeltaTime();
    // One unit of phase holds _frequency cycles: at frequency 2, speed 1 and power 0.5 that is one
    // pulse a second. An amplitude of 0.1 keeps the scale between 0.9 and 1.1.
    const float scale = 1.0f + _amplitude * std::sin(_phase * _frequency * 2.0f * std::numbers::pi_v<float>);
    const engine::Vector3 uniform(scale, scale, scale);
    if (engine::ui::RectTransform* holder = _currentHolder.Get()) {
        holder->SetLocalScale(uniform);
    }
    if (engine::ui::RectTransform* overlay = _currentOverlay.Get()) {
        overlay->SetLocalScale(uniform);
    }
}

void HUDSkillDisplay::OnDestroy() {
    Deinitialize();
    (void)_maxScale;
    for (auto& [id, view] : _skillStateViews) {
        if (SkillStateView* state = view.Get()) {
            // Each state view is unbound before the pool gets it back.
            state->Deinitialize();
            if (_pool != nullptr) {
                _pool->ReturnComponent(*state);
            }
        }
    }
    _skillStateViews.clear();
}

}  // namespace fendrel
