#pragma once
// Fit a rectangle's anchors to the screen's safe area when it is created, so that a screen's root
// panel keeps clear of notches and rounded corners.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/platform/device/Screen.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {

struct SafeAreaAnchors {
    engine::Vector2 min;
    engine::Vector2 max;
};

// Left, right and top follow the safe area. The bottom edge is lifted by what the top loses below
// 96.5% of the screen (when considerBottom), never by the safe area's own bottom.
SafeAreaAnchors SafeAreaAnchorsFor(const engine::ScreenRect& safeArea, float width, float height,
                                   bool considerBottom);
// Left, right and top follow the safe area; the bottom stays at the screen's edge.
SafeAreaAnchors SafeAreaTopOnlyAnchorsFor(const engine::ScreenRect& safeArea, float width, float height);

class SafeArea final : public engine::Component {
public:
    void SetConsiderBottom(bool considerBottom) { _considerBottom = considerBottom; }

private:
    void Awake() override;

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    bool _considerBottom = true;
    engine::ScreenRect _safeAreaRect;
    engine::Vector2 _minAnchor;
    engine::Vector2 _maxAnchor;
};

class SafeAreaTopOnly final : public engine::Component {
private:
    void Awake() override;

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::ScreenRect _safeAreaRect;
    engine::Vector2 _minAnchor;
    engine::Vector2 _maxAnchor;
};

}  // namespace fendrel
