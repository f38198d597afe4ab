#pragma once
// Builds the frame every view shares: a full-screen canvas carrying the view component, a canvas
// group the show fades, the authored show animation, a root panel fitted to the safe area (the
// view's content goes there) and the view's own input blocker above it, up only while it hides.
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <string>

namespace content::ui {

enum class ViewLook {
    Screen,  // fades in over 0.2 s
    PopUp,   // fades in and grows from 0.9 to full size over 0.25 s
};

struct ViewFrame {
    engine::GameObject* root = nullptr;
    engine::ui::RectTransform* panel = nullptr;
};

// Fills the view object `viewObject`, which carries `view`.
ViewFrame BuildViewFrame(engine::BuildContext& ctx, engine::GameObject& viewObject, fendrel::UIScreen& view,
                         ViewLook look, int sortingOrder);

template <class TView>
TView& AddView(engine::BuildContext& ctx, std::string name, engine::Transform& parent, ViewLook look,
               int sortingOrder, ViewFrame* frame = nullptr) {
    engine::GameObject& go = ctx.CreateWith<engine::ui::RectTransform>(std::move(name), &parent);
    TView& view = ctx.Add<TView>(go);
    ViewFrame made = BuildViewFrame(ctx, go, view, look, sortingOrder);
    if (frame != nullptr) {
        *frame = made;
    }
    return view;
}

}  // namespace content::ui
