#pragma once
// Helpers for building UI trees in prefab and scene builders: rect nodes, a screen canvas, images
// and texts, all made through the build context so that nothing wakes before injection.
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/di/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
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
// Makes the UI object fill its parent, as a nested template's root is made to.
engine::ui::RectTransform& FillParent(engine::GameObject& go);

// A full-screen overlay canvas under `parent`, scaled from the 1080 x 1920 portrait reference.
engine::ui::Canvas& ScreenCanvas(engine::BuildContext& ctx, engine::Transform& parent, int sortingOrder);
// The same canvas made on an existing UI object.
engine::ui::Canvas& AddScreenCanvas(engine::BuildContext& ctx, engine::GameObject& go, int sortingOrder);

engine::ui::Image& AddImage(engine::BuildContext& ctx, engine::ui::RectTransform& node, engine::Color color,
                            bool raycastTarget = false);
// The content's asset, or null when the catalogue lacks it (or is not open yet: templates are also
// built while the content is checked).
template <class T>
const T* FindAsset(const char* key) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    return assets.GetCatalogue().Find(key) != nullptr ? assets.Load<T>(key) : nullptr;
}

// Texts draw in the UI font, DejaVu Sans Bold, at 36 px or more.
engine::ui::Text& AddText(engine::BuildContext& ctx, engine::ui::RectTransform& node, std::string_view text,
                          int fontSize, engine::Color color,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr int kMinTextSize = 36;
// The UI font, loaded once (the default face when the file is missing, with an error in the log).
const std::shared_ptr<engine::Font>& UiFont();

// The look of CONTENT's visual language.
namespace look {
inline constexpr const char* kPanel = "#1E2A44";
inline constexpr const char* kPanelEdge = "#2F3F63";
inline constexpr const char* kPrimary = "#FFB020";
inline constexpr const char* kPrimaryText = "#1B1B1B";
inline constexpr const char* kSecondary = "#3A7BFF";
inline constexpr const char* kDisabled = "#6B728080";  // #6B7280 at alpha 0.5
inline constexpr const char* kText = "#FFFFFF";
inline constexpr const char* kWarning = "#F87171";
inline constexpr const char* kSegmentFill = "#4ADE80";
inline constexpr const char* kSegmentEmpty = "#334155";
inline constexpr const char* kSegmentNext = "#FFD23F";
}  // namespace look

// A panel: its edge colour, with the panel colour inset by `edge` pixels. Returns the inner node.
engine::ui::RectTransform& AddPanel(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                                    float edge = 6.0f);

enum class ButtonKind { Primary, Secondary, Disabled };
// A button drawn in its kind's colours, its label centred.
engine::ui::Button& AddButton(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                              std::string_view label, ButtonKind kind, int fontSize = 48);

// The common click feedback of a plain button: a squash and a buzz, the click sound carried with it.
// Not for buttons whose scale something else animates (tabs, the bouncing claim button).
void AddClickFeedback(engine::BuildContext& ctx, engine::GameObject& go, engine::ui::Button& button);

// An authored icon (a settings asset's `_icon`, a glyph sprite of the UI font) filling the largest
// square of the node.
engine::ui::Image& AddIcon(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                           const engine::ui::Sprite* icon);

// A glyph icon: one character of the UI font in a tint, on an optional round badge colour.
engine::ui::Text& AddGlyphIcon(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                               std::string_view glyph, engine::Color tint,
                               const engine::Color* badge = nullptr, int fontSize = 72);

// A read-only slider in the segment colours (fill on empty) at `value`; `fillImage`, when given,
// receives the fill's image.
engine::ui::Slider& AddSlider(engine::BuildContext& ctx, engine::ui::RectTransform& node, float value,
                              engine::ui::Image** fillImage = nullptr);

// A bar of `segments` cells: `filled` in the fill colour, the next one marked, the rest empty.
void AddSegmentBar(engine::BuildContext& ctx, engine::ui::RectTransform& node, int segments, int filled,
                   float gap = 8.0f);

}  // namespace content::ui
