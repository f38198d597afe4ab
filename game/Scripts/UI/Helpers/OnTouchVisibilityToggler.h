#pragma once
// Shows its target only while a finger is down on this object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace fendrel {

class OnTouchVisibilityToggler final : public engine::Component,
                                       public engine::ui::IPointerDownHandler,
                                       public engine::ui::IPointerUpHandler {
public:
    void SetTarget(engine::Transform* target) { _target = target; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace fendrel
