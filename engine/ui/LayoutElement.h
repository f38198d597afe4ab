#pragma once
// LayoutElement: overrides the sizes a layout group sees for its node (a negative value leaves
// the node's other elements, such as a text's preferred size, to decide), or takes the node out of
// its parent's layout with ignoreLayout. Its priority (1) beats graphics and groups (0).
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class LayoutElement final : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { Set(_ignoreLayout, v); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _layoutPriority; }

    void SetMinWidth(float v) { Set(_minWidth, v); }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    void SetLayoutPriority(int v) { Set(_layoutPriority, v); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }
    void SetDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _layoutPriority = 1;
};

}  // namespace engine::ui
