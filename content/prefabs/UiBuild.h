#pragma once
// Helpers for building UI trees in prefab and scene builders: rect nodes, a screen canvas, images
// and texts, all made through the build context so that nothing wakes before injection.
#include "engine/di/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace content::ui {

// "#RRGGBB" or "#RRGGBBAA" of the content's palette.
engine::Color Hex(std::string_view hex);

engine::ui::RectTransform& Node(engine::BuildContext& ctx, std::string name, engine::Transform& parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position = {}, engine::Vector2 size = {});
// A node that fills its parent.
engine::ui::RectTransform& Stretch(engine::BuildContext& ctx, std::string name, engine::Transform& parent);

// A full-screen overlay canvas under `parent`, scaled from the 1080 x 1920 portrait reference.
engine::ui::Canvas& ScreenCanvas(engine::BuildContext& ctx, engine::Transform& parent, int sortingOrder);

engine::ui::Image& AddImage(engine::BuildContext& ctx, engine::ui::RectTransform& node, engine::Color color,
                            bool raycastTarget = false);
engine::ui::Text& AddText(engine::BuildContext& ctx, engine::ui::RectTransform& node, std::string_view text,
                          int fontSize, engine::Color color,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

} // namespace content::ui
