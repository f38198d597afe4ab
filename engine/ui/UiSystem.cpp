/*
 * Keeps the registered canvases up to date and draws them, in order, into the renderer's overlay.
 * Changes to canvases, layouts and fades only set flags or join queues; the work waits for
 * UpdateCanvases, which runs layouts, then sorts, then rebuilds the dirty canvases, so each step
 * sees the results of the one before. PrepareFrame puts the fades and the will-render event in
 * front of that, once per frame number. The Render phase and the overlay callback both go through
 * it, so whichever comes first in a frame does the full step.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
    _engine.RegisterSystem(EnginePhase::Render, this);
    if (RenderSystem* renderer = _engine.TryService<RenderSystem>()) {
        AttachRenderer(*renderer);
    }
    // Room up front, so these lists allocate again only beyond 32 canvases or 64 queued layouts or
    // fades.
    _canvases.reserve(32);
    _order.reserve(32);
    _lists.reserve(32);
    _layoutQueue.reserve(64);
    _layoutBatch.reserve(64);
    _fades.reserve(64);
}

UiSystem::~UiSystem() {
    DetachRenderer();
    _engine.UnregisterSystem(this);
}

void UiSystem::AttachRenderer(RenderSystem& renderer, int overlayOrder) {
    // Leaves the previous renderer first, so attaching twice never leaves this overlay listed
    // twice or in two renderers.
    DetachRenderer();
    _renderer = &renderer;
    _renderer->AddOverlay(this, overlayOrder);
}

void UiSystem::DetachRenderer() {
    // At shutdown the renderer may already be gone: the engine no longer lists a service while
    // it is being destroyed.
    if (_renderer != nullptr && _engine.TryService<RenderSystem>() == _renderer) {
        _renderer->RemoveOverlay(this);
    }
    _renderer = nullptr;
}

UiSystem& UiSystem::Current() {
    return Engine::Current().Service<UiSystem>();
}

UiSystem* UiSystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->TryService<UiSystem>() : nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
    // A size of 0 x 0 becomes 1 x 1, so code that divides by the screen size never meets a zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _screenWidth && height == _screenHeight) {
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
    for (size_t i = 0; i < _canvases.size(); ++i) {
        if (_canvases[i]->IsRootCanvas()) {
            _canvases[i]->UpdateRootRect(width, height);
        }
    }
}

void UiSystem::SetSafeArea(const Rect& area) {
    _safeArea = area;
    _hasSafeArea = true;
}

void UiSystem::ResetSafeArea() {
    _hasSafeArea = false;
}

Rect UiSystem::SafeArea() const {
    if (_hasSafeArea) {
        return _safeArea;
    }
    // Computed on each call, so without an area of its own the result follows later screen size
    // changes.
    return {0.0f, 0.0f, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)};
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) != _canvases.end()) {
        return;
    }
    // Each registration takes a new, higher serial, so a canvas registered again draws above the
    // others of equal mode and sorting order.
    canvas._serial = ++_serial;
    _canvases.push_back(&canvas);
    _orderDirty = true;
    _anyDirty = true;
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // The lists hold plain pointers, so the canvas leaves all three at once: waiting for the next
    // UpdateOrder would leave dangling entries for anyone reading the draw order before then.
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
    _order.erase(std::remove(_order.begin(), _order.end(), &canvas), _order.end());
    _lists.erase(std::remove(_lists.begin(), _lists.end(), &canvas._drawList), _lists.end());
    _orderDirty = true;
    _anyDirty = true;
}

void UiSystem::MarkCanvasesUnder(const RectTransform& node) {
    node.MarkCanvasDirty();
    // Scans the registered canvases and asks each for its ancestry, which avoids walking the whole
    // tree below the node.
    for (Canvas* canvas : _canvases) {
        if (canvas->GetTransform().IsChildOf(node)) {
            canvas->MarkDirty();
        }
    }
}

void UiSystem::QueueLayout(RectTransform& root) {
    // The flag on the root keeps it in the queue once, however many changes ask for its layout in
    // a frame.
    if (root._layoutQueued) {
        return;
    }
    root._layoutQueued = true;
    _layoutQueue.emplace_back(&root);
    _anyDirty = true;
}

void UiSystem::StartFade(Graphic& graphic) {
    _fades.emplace_back(&graphic);
}

void UiSystem::RunLayouts() {
    // A pass may queue new roots only outside the pass itself, so one swap drains the queue.
    while (!_layoutQueue.empty()) {
        // Swapping lets new requests land in the other vector while this batch is iterated, and
        // both keep their capacity for later frames.
        _layoutBatch.swap(_layoutQueue);
        // Outer roots go before the ones nested in them. Depth counts the node itself, so a top
        // node is 1 and its child 2; a destroyed root counts 0, sorts to the front and is skipped
        // below.
        std::sort(_layoutBatch.begin(), _layoutBatch.end(),
                  [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                      auto depth = [](const RectTransform* r) {
                          int d = 0;
                          for (const Transform* t = r; t != nullptr; t = t->Parent()) {
                              ++d;
                          }
                          return d;
                      };
                      const RectTransform* ra = a.Get();
                      const RectTransform* rb = b.Get();
                      return (ra ? depth(ra) : 0) < (rb ? depth(rb) : 0);
                  });
        _performingLayout = true;
        for (const Ref<RectTransform>& ref : _layoutBatch) {
            RectTransform* root = ref.Get();
            if (root == nullptr) {
                continue;
            }
            // Cleared before the rebuild and for inactive roots too; a flag left set would make
            // QueueLayout ignore this root from then on.
            root->_layoutQueued = false;
            if (root->GetGameObject().ActiveInHierarchy()) {
                LayoutRebuilder::Rebuild(*root);
                ++_layoutCount;
            }
        }
        _performingLayout = false;
        _layoutBatch.clear();
    }
}

void UiSystem::StepFades() {
    if (_fades.empty()) {
        return;
    }
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < _fades.size();) {
        Graphic* graphic = _fades[i].Get();
        if (graphic == nullptr || !graphic->StepFade(scaled, unscaled)) {
            // The last entry fills the gap and i stays, so the moved one is stepped next: when A
            // ends in [A, B, C], the list becomes [C, B] and index 0 is visited again. The order
            // of fades is not kept.
            _fades[i] = _fades.back();
            _fades.pop_back();
        } else {
            ++i;
        }
    }
}

void UiSystem::UpdateOrder() {
    if (!_orderDirty) {
        return;
    }
    _orderDirty = false;
    _order.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsSortingCanvas()) {
            continue;
        }
        // A disabled Canvas component above hides this one too.
        bool hidden = false;
        RectTransform* rect = canvas->GetRectTransform();
        // The walk starts at the parent, as the canvas itself is in the list only while
        // registered.
        for (RectTransform* r = rect ? rect->ParentRect() : nullptr; r != nullptr; r = r->ParentRect()) {
            if (const Canvas* above = r->GetCanvasComponent(); above && !above->IsActiveAndEnabled()) {
                hidden = true;
                break;
            }
        }
        if (!hidden) {
            _order.push_back(canvas);
        }
    }
    // The serial makes the order total, so a plain sort gives the stable result without the
    // buffer a stable sort allocates at every change of the canvases.
    std::sort(_order.begin(), _order.end(), [](const Canvas* a, const Canvas* b) {
        // Overlay canvases come last and so on top, whatever their sorting order: an overlay at -5
        // still draws after a canvas of another mode at 100. Sorting order decides only within
        // each group.
        const int ma = a->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        const int mb = b->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        if (ma != mb) {
            return ma < mb;
        }
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->_serial < b->_serial;
    });
    _lists.clear();
    // These point at the lists inside the canvases, so a canvas rebuild needs no change here; only
    // a new order does.
    for (Canvas* canvas : _order) {
        _lists.push_back(&canvas->_drawList);
    }
}

void UiSystem::UpdateCanvases() {
    RunLayouts();
    // Runs before the _anyDirty test because a hierarchy or canvas change may set only
    // _orderDirty.
    UpdateOrder();
    if (!_anyDirty) {
        return;
    }
    // Cleared before the builds, so a mark set during one survives for the next call.
    _anyDirty = false;
    for (Canvas* canvas : _order) {
        if (canvas->_dirty) {
            canvas->Rebuild();
            ++_buildCount;
        }
    }
}

void UiSystem::PrepareFrame() {
    const uint64_t frame = Time::FrameCount();
    if (frame == _preparedFrame) {
        UpdateCanvases();  // cheap when nothing changed since
        return;
    }
    // Stored before the event is raised, so a listener that ends up here again takes the short
    // path above instead of recursing.
    _preparedFrame = frame;
    StepFades();
    _willRenderCanvases.Invoke();
    UpdateCanvases();
}

void UiSystem::OnPhase(EnginePhase phase) {
    if (phase == EnginePhase::Render) {
        PrepareFrame();
    }
}

void UiSystem::OnRenderOverlay(Canvas2D& canvas) {
    PrepareFrame();
    for (const UiDrawList* list : _lists) {
        list->DrawTo(canvas);
    }
}

}  // namespace engine::ui
