/*
 * Links a UI component to its object's RectTransform and caches what it looks up. Enabling
 * registers the component with the rectangle and disabling unregisters it; without a RectTransform
 * both do nothing.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

RectTransform* UiBehaviour::GetRectTransform() const {
    // A separate flag, since a null result is cached too and must not repeat the search or the
    // error.
    if (!_rectLooked) {
        _rectLooked = true;
        _rect = dynamic_cast<RectTransform*>(&GetTransform());
        if (_rect == nullptr) {
            Log::Error(
                "'{}' has a UI component but no RectTransform: create it with "
                "GameObject::CreateWith<RectTransform>",
                Name());
        }
    }
    return _rect;
}

// Runs on the first Roles call and keeps the answer for good. Calling it from a base constructor
// would cache too few roles, because dynamic_cast does not see derived parts before they are
// built.
const BehaviourRoles& UiBehaviour::FindRoles() const {
    {
        _rolesKnown = true;
        auto* self = const_cast<UiBehaviour*>(this);
        _roles.element = dynamic_cast<ILayoutElement*>(self);
        _roles.controller = dynamic_cast<ILayoutController*>(self);
        _roles.ignorer = dynamic_cast<ILayoutIgnorer*>(self);
        _roles.modifier = dynamic_cast<IMeshModifier*>(self);
        _roles.group = dynamic_cast<ILayoutGroup*>(self) != nullptr;
        _roles.selfController = dynamic_cast<ILayoutSelfController*>(self) != nullptr;
    }
    return _roles;
}

void UiBehaviour::OnEnable() {
    if (RectTransform* rect = GetRectTransform()) {
        rect->Register(this);
    }
}

void UiBehaviour::OnDisable() {
    if (RectTransform* rect = GetRectTransform()) {
        rect->Unregister(this);
    }
}

}  // namespace engine::ui
