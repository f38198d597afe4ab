/*
 * Turns the safe area from pixels into fractions of the screen and applies them as anchors to the
 * component's own rectangle. Both components do this once, in Awake, so a later rotation or resize
 * leaves the anchors as they were.
 */
#include "game/Scripts/UI/Helpers/SafeArea.h"

namespace fendrel {

SafeAreaAnchors SafeAreaAnchorsFor(const engine::ScreenRect& safeArea, float width, float height,
                                   bool considerBottom) {
    SafeAreaAnchors anchors;
    anchors.max = {(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height};
    // At a height of 1000, a safe area ending at 940 gives a top anchor of 0.94 and lifts the
    // bottom by 0.025; one ending at 990 gives -0.025, which the check below turns into 0.
    const float lifted = 0.965f - anchors.max.y;
    anchors.min = {safeArea.x / width, considerBottom && lifted >= 0.0f ? lifted : 0.0f};
    return anchors;
}

SafeAreaAnchors SafeAreaTopOnlyAnchorsFor(const engine::ScreenRect& safeArea, float width, float height) {
    return {{safeArea.x / width, 0.0f},
            {(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height}};
}

void SafeArea::Awake() {
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    _safeAreaRect = engine::Screen::SafeArea();
    const SafeAreaAnchors anchors =
        SafeAreaAnchorsFor(_safeAreaRect, static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()), _considerBottom);
    _minAnchor = anchors.min;
    _maxAnchor = anchors.max;
    // Without a RectTransform the anchors are computed but not applied.
    if (_rectTransform) {
        _rectTransform->SetAnchors(_minAnchor, _maxAnchor);
    }
}

void SafeAreaTopOnly::Awake() {
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    _safeAreaRect = engine::Screen::SafeArea();
    const SafeAreaAnchors anchors =
        SafeAreaTopOnlyAnchorsFor(_safeAreaRect, static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height()));
    _minAnchor = anchors.min;
    _maxAnchor = anchors.max;
    if (_rectTransform) {
        _rectTransform->SetAnchors(_minAnchor, _maxAnchor);
    }
}

}  // namespace fendrel
