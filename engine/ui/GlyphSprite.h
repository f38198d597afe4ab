#pragma once
// Glyph icons: sprites that are one character of a font in a tint, on an optional round badge (the
// font's own "●" behind it). An Image draws them from the font's distance-field atlas, so they stay
// sharp at any size. The font is the icon font the content picks (SetIconFont) unless the sprite
// names its own.
//
// Authored in settings as an object; every character must be in the icon font, so content that
// names one the font lacks is refused when it is read:
//   "_icon": {"glyph": "◆", "tint": "#3DE0FF"}
//   "_icon": {"glyph": "★", "tint": "#FFFFFF", "badge": "#F472B6"}
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Font;
}

namespace engine::ui {

// What a badge is drawn with: a disc of the icon's font.
inline constexpr char32_t kBadgeCodepoint = U'\u25CF';

// The font of glyph icons that name none: the one set, else the default font.
const std::shared_ptr<Font>& IconFont();
// Set before settings are read: reading checks each glyph against it. Null returns to the default.
void SetIconFont(std::shared_ptr<Font> font);

// A glyph sprite; null with `error` saying why when `glyph` is not exactly one character of the
// font (the icon font when `font` is null), or it has a badge and the font has no disc.
SpritePtr MakeGlyphSprite(std::string_view glyph, Color tint, std::optional<Color> badge, std::string& error,
                          std::shared_ptr<Font> font = nullptr);

// The font a glyph sprite draws with.
Font* FontOf(const SpriteGlyph& glyph);

}  // namespace engine::ui
