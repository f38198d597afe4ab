/*
 * Provides the building blocks from which prefab code assembles UI trees: placed rectangles,
 * canvases, images, texts and simple controls. Node creates and places a rectangle, and the larger
 * helpers combine it with AddImage and AddText before adding their own component. Colours arrive
 * as hex strings and are parsed by Hex on each call, so a malformed one stops the build at the
 * point of use. The state kept here between calls is the font, loaded by UiFont on first use.
 */
#include "content/prefabs/UiBuild.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"

#include <stdexcept>

namespace content::ui {

// Throws instead of falling back to some colour, so a mistyped palette string is noticed when the
// tree is built.
engine::Color Hex(std::string_view hex) {
    const auto color = engine::Color::FromHex(hex);
    if (!color) {
        throw engine::BuildError("Not a colour: '" + std::string(hex) + "'");
    }
    return *color;
}

// With equal anchors `size` is the rectangle's actual size; with anchors apart it is added to the
// span between them. So {0, 0} to {1, 1} with a zero size fills the parent, and a size of {-12,
// -12} would leave 6 units free on each side.
engine::ui::RectTransform& Node(engine::BuildContext& ctx, std::string name, engine::Transform& parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& go = ctx.CreateWith<engine::ui::RectTransform>(std::move(name), &parent);
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Relies on Node's default position and size, both zero; other defaults there would shift or
// resize every stretched node.
engine::ui::RectTransform& Stretch(engine::BuildContext& ctx, std::string name, engine::Transform& parent) {
    return Node(ctx, std::move(name), parent, {0, 0}, {1, 1});
}

// Resets on an existing object the same values Stretch gives a new one, overwriting its earlier
// placement. The object must have a RectTransform, as the cast is not checked.
engine::ui::RectTransform& FillParent(engine::GameObject& go) {
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::ui::Canvas& ScreenCanvas(engine::BuildContext& ctx, engine::Transform& parent, int sortingOrder) {
    return AddScreenCanvas(ctx, ctx.CreateWith<engine::ui::RectTransform>("Canvas", &parent), sortingOrder);
}

engine::ui::Canvas& AddScreenCanvas(engine::BuildContext& ctx, engine::GameObject& go, int sortingOrder) {
    auto& canvas = ctx.Add<engine::ui::Canvas>(go);
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = ctx.Add<engine::ui::CanvasScaler>(go);
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    // Zero matches the width alone, so the layout is always 1080 units wide and only its height
    // varies. A 1440 x 3200 screen scales by 1.333 and is 2400 units high.
    scaler.SetMatchWidthOrHeight(0.0f);
    return canvas;
}

engine::ui::Image& AddImage(engine::BuildContext& ctx, engine::ui::RectTransform& node, engine::Color color,
                            bool raycastTarget) {
    auto& image = ctx.Add<engine::ui::Image>(node.GetGameObject());
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

// The font size is used as given, so keeping to kMinTextSize is up to the caller.
engine::ui::Text& AddText(engine::BuildContext& ctx, engine::ui::RectTransform& node, std::string_view text,
                          int fontSize, engine::Color color, engine::ui::TextAnchor alignment) {
    auto& label = ctx.Add<engine::ui::Text>(node.GetGameObject());
    label.SetFont(UiFont());
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // A label often covers its button; as a raycast target it would take the tap in the button's
    // place.
    label.SetRaycastTarget(false);
    return label;
}

// The lambda runs once, and its result is kept even when loading fails: the default face then
// stays in use, and the error is logged a single time.
const std::shared_ptr<engine::Font>& UiFont() {
    static const std::shared_ptr<engine::Font> font = [] {
        std::string error;
        std::shared_ptr<engine::Font> bold = engine::Font::Load(kUiFontPath, error);
        if (!bold) {
            engine::Log::Error("The UI font is missing ({}); texts use the default face", error);
            return engine::Font::Default();
        }
        return bold;
    }();
    return font;
}

// Content belongs in the returned inner node, since the border is just the strip of the outer
// image left uncovered. A 900 x 140 node with an edge of 6 gets an 888 x 128 inner panel. The
// outer image takes the taps for the whole area.
engine::ui::RectTransform& AddPanel(engine::BuildContext& ctx, engine::ui::RectTransform& node, float edge) {
    AddImage(ctx, node, Hex(look::kPanelEdge), true);
    engine::ui::RectTransform& inner = Stretch(ctx, "Panel", node);
    inner.SetOffsetMin({edge, edge});
    inner.SetOffsetMax({-edge, -edge});
    AddImage(ctx, inner, Hex(look::kPanel));
    return inner;
}

engine::ui::Button& AddButton(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                              std::string_view label, ButtonKind kind, int fontSize) {
    const char* fill = kind == ButtonKind::Primary     ? look::kPrimary
                       : kind == ButtonKind::Secondary ? look::kSecondary
                                                       : look::kDisabled;
    engine::ui::Image& image = AddImage(ctx, node, Hex(fill), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    button.SetTargetGraphic(&image);
    // Without a transition the colours stay as chosen here, so changing the interactable state
    // later does not restyle the button.
    button.SetTransition(engine::ui::Selectable::Transition::None);
    button.SetInteractable(kind != ButtonKind::Disabled);
    // Primary gets dark text and Secondary white; Disabled replaces this with white at alpha 0.6
    // in the call below.
    const engine::Color text = kind == ButtonKind::Primary ? Hex(look::kPrimaryText) : Hex(look::kText);
    AddText(ctx, Stretch(ctx, "Label", node), label, fontSize,
            kind == ButtonKind::Disabled ? engine::Color{1, 1, 1, 0.6f} : text);
    return button;
}

engine::ui::Image& AddIcon(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                           const engine::ui::Sprite* icon) {
    // White leaves the sprite's own colours untinted.
    engine::ui::Image& image = AddImage(ctx, node, engine::Color::White());
    image.SetSprite(engine::ui::BorrowSprite(icon));
    return image;
}

// The glyph goes on a child node so that it is drawn over the badge, which sits on the node
// itself.
engine::ui::Text& AddGlyphIcon(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                               std::string_view glyph, engine::Color tint, const engine::Color* badge,
                               int fontSize) {
    if (badge != nullptr) {
        AddImage(ctx, node, *badge);
    }
    return AddText(ctx, Stretch(ctx, "Glyph", node), glyph, fontSize, tint);
}

engine::ui::Slider& AddSlider(engine::BuildContext& ctx, engine::ui::RectTransform& node, float value,
                              engine::ui::Image** fillImage) {
    AddImage(ctx, node, Hex(look::kSegmentEmpty));
    engine::ui::RectTransform& area = Stretch(ctx, "Fill Area", node);
    engine::ui::RectTransform& fill = Stretch(ctx, "Fill", area);
    engine::ui::Image& image = AddImage(ctx, fill, Hex(look::kSegmentFill));
    if (fillImage != nullptr) {
        *fillImage = &image;
    }
    auto& slider = ctx.Add<engine::ui::Slider>(node.GetGameObject());
    slider.SetInteractable(false);
    slider.SetTransition(engine::ui::Selectable::Transition::None);
    slider.SetFillRect(&fill);
    // Set after the fill rectangle, so the slider already has something to size, and without
    // raising a change event.
    slider.SetValueWithoutNotify(value);
    return slider;
}

// With 5 segments and 2 filled, cells 0 and 1 are filled, cell 2 is marked as next, and 3 and 4
// are empty. When `filled` equals `segments` no cell is marked, and zero segments add nothing, so
// the division is never reached.
void AddSegmentBar(engine::BuildContext& ctx, engine::ui::RectTransform& node, int segments, int filled,
                   float gap) {
    for (int i = 0; i < segments; ++i) {
        const float from = static_cast<float>(i) / static_cast<float>(segments);
        const float to = static_cast<float>(i + 1) / static_cast<float>(segments);
        engine::ui::RectTransform& cell = Node(ctx, "Segment", node, {from, 0}, {to, 1});
        // Each cell gives up half the gap on both sides: with a gap of 8, neighbours stand 8 units
        // apart and the bar's outer ends are inset by 4.
        cell.SetOffsetMin({gap * 0.5f, 0});
        cell.SetOffsetMax({-gap * 0.5f, 0});
        const char* color = i < filled    ? look::kSegmentFill
                            : i == filled ? look::kSegmentNext
                                          : look::kSegmentEmpty;
        AddImage(ctx, cell, Hex(color));
    }
}

void AddClickFeedback(engine::BuildContext& ctx, engine::GameObject& go, engine::ui::Button& button) {
    auto& feedback = ctx.Add<fendrel::ButtonScaleAnimation>(go);
    feedback.SetButton(&button);
    // Built while the content is checked, before its catalogue opens, a template goes without it.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    // With the catalogue closed the sound is null, but the animation is still added and tied to
    // the button.
    feedback.SetSfx(assets.IsOpen() ? assets.Load<fendrel::SfxSettings>("sfx_click") : nullptr);
}

}  // namespace content::ui
