/*
 * Holds the scrollbars of one scroll view at a set size by writing it again after whatever may
 * have changed it. Enabling, a scroll change and the moment before canvases render all lead to
 * EnforceSize. The two subscriptions are made on enable and cleared on disable.
 */
#include "game/Scripts/UI/Helpers/ScrollbarHandleFixedSize.h"

#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace fendrel {

void ScrollbarHandleFixedSize::OnEnable() {
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) {
        _scrolled = scroll->OnValueChanged().Subscribe([this](engine::Vector2) { EnforceSize(); });
    }
    EnforceSize();
    // The scroll view sets the sizes again as it lays out: the fixed size is put back before drawing.
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::TryCurrent()) {
        _willRender = ui->WillRenderCanvases().Subscribe([this] { EnforceSize(); });
    }
}

void ScrollbarHandleFixedSize::OnDisable() {
    _scrolled = {};
    _willRender = {};
}

void ScrollbarHandleFixedSize::EnforceSize() {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr) {
        return;
    }
    // x sizes the horizontal bar and y the vertical one. Comparing first spares a bar that already
    // has its size a needless set, as this runs before canvas rendering.
    if (engine::ui::Scrollbar* bar = scroll->HorizontalScrollbar();
        bar != nullptr && bar->Size() != _handleSize.x) {
        bar->SetSize(_handleSize.x);
    }
    if (engine::ui::Scrollbar* bar = scroll->VerticalScrollbar();
        bar != nullptr && bar->Size() != _handleSize.y) {
        bar->SetSize(_handleSize.y);
    }
}

}  // namespace fendrel
