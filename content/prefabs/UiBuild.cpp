#include "content/prefabs/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

#include <stdexcept>

namespace content::ui {

engine::Color Hex(std::string_view hex) {
    const auto color = engine::Color::FromHex(hex);
    if (!color) {
        throw engine::BuildError("Not a colour: '" + std::string(hex) + "'");
    }
    return *color;
}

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

engine::ui::RectTransform& Stretch(engine::BuildContext& ctx, std::string name, engine::Transform& parent) {
    return Node(ctx, std::move(name), parent, {0, 0}, {1, 1});
}

engine::ui::Canvas& ScreenCanvas(engine::BuildContext& ctx, engine::Transform& parent, int sortingOrder) {
    engine::GameObject& go = ctx.CreateWith<engine::ui::RectTransform>("Canvas", &parent);
    auto& canvas = ctx.Add<engine::ui::Canvas>(go);
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = ctx.Add<engine::ui::CanvasScaler>(go);
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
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

engine::ui::Text& AddText(engine::BuildContext& ctx, engine::ui::RectTransform& node, std::string_view text,
                          int fontSize, engine::Color color, engine::ui::TextAnchor alignment) {
    auto& label = ctx.Add<engine::ui::Text>(node.GetGameObject());
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace content::ui
