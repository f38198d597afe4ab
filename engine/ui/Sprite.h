#pragma once
// Sprite: a region of a texture, with 9-slice borders for sliced images, or a glyph icon (one
// character of a font in a tint, on an optional round badge), drawn from the font's atlas. Sprites
// are shared (SpritePtr); swapping an image's sprite is swapping the pointer.
//
// Settings read a sprite as a glyph icon (engine/ui/GlyphSprite.h):
//   "_icon": {"glyph": "✈", "tint": "#FFFFFF", "badge": "#4ADE80"}
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class FieldVisitor;
class Font;
}  // namespace engine

namespace engine::ui {

// One character of a font as an icon.
struct SpriteGlyph {
    std::string text;  // the character as authored (UTF-8)
    char32_t codepoint = 0;
    Color tint = Color::White();
    std::optional<Color> badge;  // a disc behind the glyph
    std::shared_ptr<Font> font;  // null: the icon font (GlyphSprite.h)
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                         // texture pixels, bottom-left origin; empty means the whole texture
    Vector4 border;                    // left, bottom, right, top, in texture pixels
    std::optional<SpriteGlyph> glyph;  // set: a glyph icon, and `texture` is unused

    // The region in pixels (the whole texture when `rect` is empty).
    Rect PixelRect() const {
        if (rect.width > 0.0f && rect.height > 0.0f) {
            return rect;
        }
        if (!texture) {
            return {};
        }
        return {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    // The region in texture coordinates (0..1, bottom-left origin).
    Rect UvRect() const {
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
            return {0.0f, 0.0f, 1.0f, 1.0f};
        }
        const Rect r = PixelRect();
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        return {r.x / w, r.y / h, r.width / w, r.height / h};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite owned by something that outlives every image showing it (a settings asset's icon), as
// an image's sprite; the pointer does not own it.
inline SpritePtr BorrowSprite(const Sprite* sprite) {
    return SpritePtr(SpritePtr(), sprite);
}

// Authored sprites are glyph icons (GlyphSprite.cpp); null is no sprite.
void VisitFieldValue(FieldVisitor& visitor, SpritePtr& sprite);

}  // namespace engine::ui
