#pragma once
// CanvasGroup: fades and switches off a whole subtree. Its alpha multiplies into every graphic
// below it (groups nest by multiplication); blocksRaycasts false makes the subtree invisible to
// the event system; interactable false leaves it hit-testable but makes selectables in it refuse
// interaction (they show their disabled colour). ignoreParentGroups starts a fresh product here.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // What the enabled groups at and above `node` add up to.
    static float ComputeAlpha(const RectTransform& node);
    static bool ComputeInteractable(const RectTransform& node);
    static bool ComputeBlocksRaycasts(const RectTransform& node);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool interaction);
    static void NotifyGroupChanged(RectTransform& node);

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
