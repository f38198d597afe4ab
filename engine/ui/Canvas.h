#pragma once
// Canvas: the root of a UI tree that is drawn, or a nested canvas inside one.
//
// A root canvas fills the screen: its rectangle is the screen size divided by the scale factor
// (from a CanvasScaler on the same object, else SetScaleFactor), its local scale is that factor and
// its position is the screen centre, so world x/y of every node below is in screen pixels, the
// same for every canvas. Screen-space camera canvases share that pixel space (the camera and plane
// distance are kept for the renderer) and draw before overlay canvases.
//
// Sorting: root canvases, and nested canvases with overrideSorting, each draw as one unit ordered
// by sortingOrder (ties keep the order in which they were enabled); a nested canvas without it
// draws in hierarchy order inside its parent's unit. Raycasts follow the same order from the top.
// A disabled Canvas component hides its subtree.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine::ui {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public UiBehaviour {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera-space canvas (a render Camera component).
    Component* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Component* camera) { _worldCamera = Ref<Component>(camera); }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // The factor from canvas units to pixels (the root's, for nested canvases).
    float ScaleFactor() const;
    // Used when no CanvasScaler drives the root canvas.
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // True for the canvases that draw as a unit: roots and nested ones with overrideSorting.
    bool IsSortingCanvas() const { return _overrideSorting || IsRootCanvas(); }

    void MarkDirty();
    // The draw list of this canvas's unit after the last update.
    const UiDrawList& DrawList() const { return _drawList; }
    const std::vector<RaycastEntry>& Raycastables() const { return _raycastables; }

    // Runs layout, mesh and draw-list updates of every canvas now.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class UiSystem;
    friend class CanvasScaler;

    // Root canvases: size, scale and position from the screen and the scaler.
    void UpdateRootRect(int screenWidth, int screenHeight);
    void Rebuild();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> _worldCamera;
    float _planeDistance = 100.0f;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    CanvasScaler* _scaler = nullptr;
    uint64_t _serial = 0;  // enable order, the tie-break of equal sorting orders
    bool _dirty = true;
    UiDrawList _drawList;
    std::vector<RaycastEntry> _raycastables;
};

}  // namespace engine::ui
