#pragma once
// ContentSizeFitter: sizes its own rectangle to the min or preferred size its layout elements
// report (a text's, or a layout group's sum of its children), along each axis it is asked to.
// Anchors stay; the size delta changes around the pivot.
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class ContentSizeFitter final : public UiBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// AspectRatioFitter: keeps its rectangle at aspectRatio (width / height): one side follows the
// other, or the rectangle fits inside (FitInParent) or covers (EnvelopeParent) its parent.
class AspectRatioFitter final : public UiBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void UpdateRect();

    AspectMode _mode = AspectMode::None;
    float _aspectRatio = 1.0f;
};

}  // namespace engine::ui
