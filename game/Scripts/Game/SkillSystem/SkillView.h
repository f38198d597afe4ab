#pragma once
// The skills' looks on an aircraft model: one group of level views per skill, shown with a pop-in
// while the skill is active and hidden with a shrink when the last instance of it is released.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace fendrel {

class SkillSettings;

// One skill's views on a model: entry L-1 is the look of skill level L.
class SkillViewGroup {
public:
    const SkillSettings* Settings() const { return _skillSettings; }
    // The settings' id; empty without settings.
    const std::string& Id() const;
    const std::vector<engine::Ref<engine::GameObject>>& Views() const { return _views; }
    engine::Transform* Current() const { return _current.Get(); }
    float Scale() const { return _scale; }
    engine::Tween ScaleTween;

    // Template data.
    void Set(const SkillSettings* skillSettings, std::vector<engine::Ref<engine::GameObject>> views) {
        _skillSettings = skillSettings;
        _views = std::move(views);
    }

    // The shown scale is the first view's.
    void Init();
    // The view of `level` (the last one above the count); level 0 or below keeps the selection.
    void Select(int level);
    void DeactivateViews();
    void Dispose() { ScaleTween.Kill(); }

private:
    const SkillSettings* _skillSettings = nullptr;
    std::vector<engine::Ref<engine::GameObject>> _views;
    engine::Ref<engine::Transform> _current;
    float _scale = 1.0f;
};

class SkillView final : public engine::Component {
public:
    // The groups in their authored order.
    enum class Group {
        GreedyWings,
        Shield,
        Stuntman,
        Nitro,
        Overcharge,
        GoldenScrew,
        RocketLauncher,
        Firecracker,
        Bomber,
        OilGun,
        SlimeGun,
        Zap,
    };
    static constexpr size_t GroupCount = 12;
    static constexpr float ScaleSeconds = 0.25f;

    // Template data.
    SkillViewGroup& GroupAt(Group group) { return _groups[static_cast<size_t>(group)]; }

    // Maps the groups by their skill's id; a group without one, or with an id taken by an earlier
    // group, is logged and left out.
    void Initialize();
    void ShowSkill(const std::string& skillId, int level);
    void HideSkill(const std::string& skillId);
    // The first view of the skill's group; null when there is no such group or it has no views.
    engine::GameObject* GetAnchor(const std::string& settingsId) const;
    bool IsShown(const std::string& skillId) const { return _activeSkillViewGroups.count(skillId) != 0; }

    void Show(engine::Transform& target, float scale);
    void Hide(engine::Transform& target, std::function<void()> onComplete);
    // Jitters the target's local pose for `duration` seconds, then puts it back.
    void ShakeTransform(engine::Transform& target, float duration, float positionPower, float rotationPower);

private:
    void OnDestroy() override;
    void ShowGroup(SkillViewGroup& group);
    engine::Routine Shake(engine::Ref<engine::Transform> target, float duration, float positionPower,
                          float rotationPower);

    std::array<SkillViewGroup, GroupCount> _groups;
    std::unordered_map<std::string, SkillViewGroup*> _skillViewGroups;
    std::unordered_map<std::string, SkillViewGroup*> _activeSkillViewGroups;
    engine::Tween _scaleTween;
};

}  // namespace fendrel
