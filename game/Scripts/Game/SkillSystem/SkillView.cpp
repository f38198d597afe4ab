/*
 * Shows, swaps and hides the models that represent skills, growing and shrinking them with scale
 * tweens. Initialize indexes the authored groups by skill id and must run before ShowSkill,
 * HideSkill or GetAnchor can find anything. A second map holds the groups now shown, which tells a
 * level change from a first showing. Separate helpers scale or shake a single transform; scaling
 * shares one tween, while each shake runs as its own routine.
 */
#include "game/Scripts/Game/SkillSystem/SkillView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

#include <algorithm>

namespace fendrel {

const std::string& SkillViewGroup::Id() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return _skillSettings != nullptr ? _skillSettings->Id() : none;
}

void SkillViewGroup::Init() {
    if (!_views.empty()) {
        if (engine::GameObject* first = _views.front().Get()) {
            // Only the first view's x scale is kept, as the uniform target size for every view of
            // the group. It has to be read before a show tween sets the scale to zero.
            _scale = first->GetTransform().LocalScale().x;
        }
    }
}

void SkillViewGroup::Select(int level) {
    const int count = static_cast<int>(_views.size());
    // Levels start at 1, and levels beyond the last view reuse it: with 3 views, level 2 gives
    // index 1 and level 5 gives index 2. Level 0 or an empty group gives a negative index, and the
    // earlier selection stays.
    const int index = std::min(level, count) - 1;
    if (index < 0) {
        return;
    }
    engine::GameObject* view = _views[static_cast<size_t>(index)].Get();
    _current = view != nullptr ? &view->GetTransform() : nullptr;
}

void SkillViewGroup::DeactivateViews() {
    for (const engine::Ref<engine::GameObject>& view : _views) {
        if (engine::GameObject* object = view.Get()) {
            object->SetActive(false);
        }
    }
}

void SkillView::Initialize() {
    _skillViewGroups.clear();
    _activeSkillViewGroups.clear();
    for (size_t i = 0; i < _groups.size(); ++i) {
        SkillViewGroup& group = _groups[i];
        const std::string& id = group.Id();
        if (id.empty()) {
            engine::Log::Warning("SkillView on {}: group {} names no skill; it is left out", Name(), i);
            continue;
        }
        // The map stores pointers into _groups, so that container must not grow or shrink until
        // Initialize runs again.
        if (!_skillViewGroups.emplace(id, &group).second) {
            engine::Log::Warning("SkillView on {}: group {} repeats the skill '{}'; the first group keeps it",
                                 Name(), i, id);
            continue;
        }
        group.Init();
    }
}

void SkillView::ShowSkill(const std::string& skillId, int level) {
    const auto found = _skillViewGroups.find(skillId);
    if (found == _skillViewGroups.end()) {
        return;
    }
    SkillViewGroup& group = *found->second;
    group.Select(level);
    // Already shown means a level change: the old level's view is switched off before the new one
    // appears. DeactivateViews covers all views because Select has already moved Current to the
    // new one.
    if (_activeSkillViewGroups.count(skillId) != 0) {
        group.ScaleTween.Kill(true);
        group.DeactivateViews();
    } else {
        _activeSkillViewGroups.emplace(skillId, &group);
    }
    ShowGroup(group);
}

void SkillView::ShowGroup(SkillViewGroup& group) {
    // Comes before the activation below: finishing a hide that is still running may switch the
    // group's views off, and doing so later would hide the new view.
    group.ScaleTween.Kill(true);
    engine::Transform* current = group.Current();
    if (current == nullptr) {
        return;
    }
    current->GetGameObject().SetActive(true);
    // Starts from zero so the view grows to the group's stored scale, slightly overshooting
    // through OutBack.
    current->SetLocalScale(engine::Vector3::Zero());
    group.ScaleTween = engine::DOScale(*current, group.Scale(), ScaleSeconds).SetEase(engine::Ease::OutBack);
}

void SkillView::HideSkill(const std::string& skillId) {
    const auto found = _activeSkillViewGroups.find(skillId);
    if (found == _activeSkillViewGroups.end()) {
        return;
    }
    // Copied out first, since erasing invalidates the iterator. The group leaves the active map
    // before its shrink ends, so showing the skill again meanwhile counts as a first showing.
    SkillViewGroup* group = found->second;
    _activeSkillViewGroups.erase(found);
    group->ScaleTween.Kill(true);
    engine::Transform* current = group->Current();
    // With nothing to shrink, the views are switched off at once.
    if (current == nullptr) {
        group->DeactivateViews();
        return;
    }
    group->ScaleTween =
        engine::DOScale(*current, 0.0f, ScaleSeconds).SetEase(engine::Ease::InBack).OnComplete([group] {
            if (engine::Transform* shown = group->Current()) {
                shown->GetGameObject().SetActive(false);
            }
            group->DeactivateViews();
        });
}

// Returns the group's first view whatever level is shown, so the anchor doesn't change with
// upgrades; null for an unknown skill or a group without views.
engine::GameObject* SkillView::GetAnchor(const std::string& settingsId) const {
    const auto found = _skillViewGroups.find(settingsId);
    if (found == _skillViewGroups.end() || found->second->Views().empty()) {
        return nullptr;
    }
    return found->second->Views().front().Get();
}

void SkillView::Show(engine::Transform& target, float scale) {
    // Show and Hide share this tween, so starting either one stops the other, even when they are
    // given different targets.
    _scaleTween.Kill();
    target.GetGameObject().SetActive(true);
    target.SetLocalScale(engine::Vector3::Zero());
    _scaleTween = engine::DOScale(target, scale, ScaleSeconds).SetEase(engine::Ease::OutBack);
}

void SkillView::Hide(engine::Transform& target, std::function<void()> onComplete) {
    _scaleTween.Kill();
    // The target may be destroyed while it shrinks; the callback then skips the deactivation but
    // still calls onComplete.
    engine::Ref<engine::Transform> shown(&target);
    // Shared ownership keeps the caller's function alive with the tween callback, and copies of
    // that callback use the same function object.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    _scaleTween =
        engine::DOScale(target, 0.0f, ScaleSeconds).SetEase(engine::Ease::InBack).OnComplete([shown, done] {
            if (engine::Transform* t = shown.Get()) {
                t->GetGameObject().SetActive(false);
            }
            if (*done) {
                (*done)();
            }
        });
}

void SkillView::ShakeTransform(engine::Transform& target, float duration, float positionPower,
                               float rotationPower) {
    StartRoutine(Shake(engine::Ref<engine::Transform>(&target), duration, positionPower, rotationPower));
}

engine::Routine SkillView::Shake(engine::Ref<engine::Transform> target, float duration, float positionPower,
                                 float rotationPower) {
    if (!target) {
        co_return;
    }
    // The rest pose is taken once. Each frame offsets from it and not from the last shaken pose,
    // so the target doesn't drift.
    const engine::Vector3 position = target->LocalPosition();
    const engine::Quaternion rotation = target->LocalRotation();
    engine::IRandom& random = engine::DefaultRandom();
    for (float timer = 0.0f; timer < duration; timer += engine::Time::DeltaTime()) {
        // Resolved again each frame, because the target can be destroyed while the routine waits.
        if (engine::Transform* t = target.Get()) {
            // The offset stays within positionPower of the rest position: a power of 0.2 moves the
            // target at most 0.2 units. With a rotationPower of 5, each angle lies between -5 and
            // 5.
            t->SetLocalPosition(position + random.InsideUnitSphere() * positionPower);
            t->SetLocalRotation(rotation *
                                engine::Quaternion::Euler(random.Range(-1.0f, 1.0f) * rotationPower,
                                                          random.Range(-1.0f, 1.0f) * rotationPower,
                                                          random.Range(-1.0f, 1.0f) * rotationPower));
        }
        co_await engine::NextFrame{};
    }
    // Puts the exact rest pose back, since the last frame left a random offset. A duration of zero
    // skips the loop and comes straight here.
    if (engine::Transform* t = target.Get()) {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
}

void SkillView::OnDestroy() {
    _scaleTween.Kill();
    for (auto& [id, group] : _activeSkillViewGroups) {
        group->ScaleTween.Kill();
    }
}

}  // namespace fendrel
