/*
 * Turns the screen size into a canvas scale factor and has the canvas refresh its root rectangle
 * when a setting changes. Setters store their value and call Apply, which passes the current
 * screen size to the canvas on the same node. ComputeScaleFactor is a pure function of the
 * settings and the size it is given.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::ui {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors fail the comparison and become 1.
    _scaleFactor = factor > 0.0f ? factor : 1.0f;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = Mathf::Clamp01(match);
    Apply();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    // Both ratios must be positive, since they are divided by the reference and then passed to
    // log2; otherwise the factor falls back to 1.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.0f;
    }
    const float wx = static_cast<float>(screenWidth) / _referenceResolution.x;
    const float wy = static_cast<float>(screenHeight) / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            // With an 800x600 reference and a 1600x900 screen, wx is 2 and wy is 1.5: Expand gives
            // 1.5, Shrink gives 2, and a match of 0.5 gives about 1.73.
            return Mathf::Min(wx, wy);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(wx, wy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps a 2x-wider and a 2x-taller screen symmetric.
            const float logWeighted = std::log2(wx) + (std::log2(wy) - std::log2(wx)) * _match;
            return std::exp2(logWeighted);
        }
    }
}

void CanvasScaler::OnEnable() {
    UiBehaviour::OnEnable();
    Apply();
}

void CanvasScaler::OnDisable() {
    UiBehaviour::OnDisable();
    Apply();
}

void CanvasScaler::Apply() {
    RectTransform* rect = GetRectTransform();
    Canvas* canvas = rect ? rect->GetCanvasComponent() : nullptr;
    // A missing or inactive canvas is skipped, so the setters can be called before one exists.
    if (canvas != nullptr && canvas->IsActive()) {
        UiSystem& system = UiSystem::Current();
        canvas->UpdateRootRect(system.ScreenWidth(), system.ScreenHeight());
    }
}

}  // namespace engine::ui
