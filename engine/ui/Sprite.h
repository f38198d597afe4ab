#pragma once
// Sprite: a region of a texture, with 9-slice borders for sliced images. Sprites are shared
// (SpritePtr); swapping an image's sprite is swapping the pointer.
#include "engine/math/Vector4.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine::ui {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;       // texture pixels, bottom-left origin; empty means the whole texture
    Vector4 border;  // left, bottom, right, top, in texture pixels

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

}  // namespace engine::ui
