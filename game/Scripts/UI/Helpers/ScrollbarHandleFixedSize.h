#pragma once
// Keeps a scroll view's scrollbar handles at a fixed size, whatever the content's length says.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace fendrel {

class ScrollbarHandleFixedSize final : public engine::Component {
public:
    // Scene data.
    void SetScrollRect(engine::ui::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetHandleSize(engine::Vector2 size) { _handleSize = size; }

    void EnforceSize();

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Vector2 _handleSize{1.0f, 1.0f};
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Subscription _scrolled;
    engine::Subscription _willRender;
};

}  // namespace fendrel
