#pragma once
// UiBehaviour: base of every UI component. While enabled and active it is registered with the
// RectTransform of its object, which is how the toolkit finds the graphic, canvas, group or mask of
// a node without searching components, and how components hear that their rectangle changed.
// Derived classes that override OnEnable/OnDisable call the base version first.
#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class ILayoutGroup;
class IMeshModifier;

// The toolkit interfaces a behaviour implements, found once per behaviour (the layout and mesh
// passes ask often, and a cast per ask would dominate them).
struct BehaviourRoles {
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    IMeshModifier* modifier = nullptr;
    bool group = false;
    bool selfController = false;
};

class UiBehaviour : public Component {
public:
    // The object's transform as a RectTransform; null (with an error in the log, once) when the
    // object was not created with one.
    RectTransform* GetRectTransform() const;
    bool IsActive() const { return IsActiveAndEnabled(); }
    const BehaviourRoles& Roles() const { return _rolesKnown ? _roles : FindRoles(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The local rectangle changed size or position relative to the pivot.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    // A child was added, removed, re-ordered, activated or deactivated.
    virtual void OnTransformChildrenChanged() {}
    // A CanvasGroup on this object or an ancestor changed interactable or blocksRaycasts.
    virtual void OnCanvasGroupChanged() {}

private:
    const BehaviourRoles& FindRoles() const;

    friend class RectTransform;
    friend class CanvasGroup;
    mutable RectTransform* _rect = nullptr;
    mutable bool _rectLooked = false;
    mutable BehaviourRoles _roles;
    mutable bool _rolesKnown = false;
};

}  // namespace engine::ui
