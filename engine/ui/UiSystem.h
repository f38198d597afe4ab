#pragma once
// UiSystem: the per-engine service behind the toolkit. It knows the screen (size and safe area,
// set by whoever owns the window: the app, or tests), keeps the enabled canvases in draw order,
// runs queued layout rebuilds, cross-fades and draw-list builds, and hands the draw lists to a
// renderer as a 2-D overlay (after the 3-D cameras) in the Render phase.
//
// Work happens only where something changed: a frame in which no layout, graphic, transform or
// group changed rebuilds nothing and allocates nothing. UpdateCanvases() brings everything up to
// date at once; the event system calls it before it hit-tests, the Render phase before drawing.
//
// Wiring by the app: SetScreenSize (and SetSafeArea) from the window whenever it changes; the
// renderer is picked up when it exists before the UI, else AttachRenderer; the pointer goes to the
// EventSystem (SetPointer, or an IPointerSource).
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem final : public IEngineService, public IEngineSystem, public IRenderOverlay {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // The current engine's UI (made on first use).
    static UiSystem& Current();
    // Null when there is no engine or it has no UI yet.
    static UiSystem* TryCurrent();

    // Screen size in pixels; 1080 x 1920 (a portrait phone) until told otherwise.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // The part of the screen clear of notches, in pixels; the whole screen unless set.
    void SetSafeArea(const Rect& area);
    void ResetSafeArea();
    Rect SafeArea() const;

    // Layout, meshes and draw lists of every canvas, now.
    void UpdateCanvases();
    // Raised before every canvas update in the Render phase (and by ForceUpdateCanvases).
    Event<>& WillRenderCanvases() { return _willRenderCanvases; }

    // Sorting canvases bottom-first, and their lists, as of the last update.
    const std::vector<Canvas*>& CanvasesInDrawOrder() const { return _order; }
    const std::vector<const UiDrawList*>& DrawLists() const { return _lists; }

    // Draws the canvases through this renderer's 2-D overlay from now on. A renderer that exists
    // when the UI is made is used without asking.
    void AttachRenderer(RenderSystem& renderer, int overlayOrder = 0);
    void DetachRenderer();

    // Marks the unit drawing `node`, and every canvas below it (group alpha and masks reach into them).
    void MarkCanvasesUnder(const RectTransform& node);

    // Counters for tests and benchmarks: canvas builds and layout rebuilds since creation.
    uint64_t BuildCount() const { return _buildCount; }
    uint64_t LayoutRebuildCount() const { return _layoutCount; }

    void OnPhase(EnginePhase phase) override;
    void OnRenderOverlay(Canvas2D& canvas) override;

private:
    friend class Canvas;
    friend class Graphic;
    friend class RectTransform;
    friend class LayoutRebuilder;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void OnHierarchyChanged() { _orderDirty = true; }
    void OnCanvasChanged() { _orderDirty = true; }
    void MarkAnyDirty() { _anyDirty = true; }
    void QueueLayout(RectTransform& root);

    void StartFade(Graphic& graphic);

    // Fades, the will-render event and the canvas update, once per frame.
    void PrepareFrame();
    void RunLayouts();
    void StepFades();
    void UpdateOrder();

    Engine& _engine;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    bool _hasSafeArea = false;
    Rect _safeArea;
    std::vector<Canvas*> _canvases;  // enabled, in enable order
    std::vector<Canvas*> _order;
    std::vector<const UiDrawList*> _lists;
    std::vector<Ref<RectTransform>> _layoutQueue;
    std::vector<Ref<RectTransform>> _layoutBatch;
    std::vector<Ref<Graphic>> _fades;
    uint64_t _serial = 0;
    bool _orderDirty = true;
    bool _anyDirty = true;
    bool _performingLayout = false;
    uint64_t _buildCount = 0;
    uint64_t _layoutCount = 0;
    Event<> _willRenderCanvases;
    RenderSystem* _renderer = nullptr;
    uint64_t _preparedFrame = ~uint64_t{0};
};

}  // namespace engine::ui
