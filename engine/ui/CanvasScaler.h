#pragma once
// CanvasScaler: on a root canvas, decides the scale factor from the screen size. With
// ScaleWithScreenSize the canvas keeps a reference resolution: the factor is the screen/reference
// ratio of width, of height, or a blend of the two in log space (match 0 = width, 1 = height), so
// a portrait layout authored at 1080x1920 keeps its proportions on any phone.
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UiBehaviour {
public:
    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    float ScaleFactor() const { return _scaleFactor; }  // ConstantPixelSize
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // The factor for a screen of this size.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
};

}  // namespace engine::ui
