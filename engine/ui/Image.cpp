/*
 * Turns a sprite, or a plain colour, into UI quads and reports the size that layout should give
 * it. Setters store a value and mark the graphic dirty only on a real change; the mesh is built
 * later, when OnPopulateMesh reads those fields. That method picks the rectangle and the UVs,
 * applies the aspect fit, then hands both to one drawing helper according to the type, while glyph
 * sprites leave early on their own path. RawImage is the short form of the same scheme, with one
 * quad and a texture of its own.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphSprite.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    // Everything is dirtied because the sprite decides the texture and the preferred size as well
    // as the vertices.
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type != _type) {
        _type = type;
        // Sliced reports its borders as preferred size and the other types the whole sprite, so a
        // type change can move the layout too.
        SetAllDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != _fillMethod) {
        _fillMethod = method;
        // The fill settings play no part in PreferredWidth or PreferredHeight, so rebuilding the
        // vertices is enough.
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on an image already at 1 rebuilds
    // nothing.
    amount = Mathf::Clamp01(amount);
    if (amount != _fillAmount) {
        _fillAmount = amount;
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(int origin) {
    if (origin != _fillOrigin) {
        _fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != _fillClockwise) {
        _fillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void Image::SetFillCenter(bool fill) {
    if (fill != _fillCenter) {
        _fillCenter = fill;
        SetVerticesDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve != _preserveAspect) {
        _preserveAspect = preserve;
        SetVerticesDirty();
    }
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Written as a negated test so that NaN is rejected along with zero and negatives; the value
    // is a divisor in the preferred sizes and in Sliced.
    if (!(multiplier > 0.0f)) {
        Log::Error("Image '{}': pixels per unit multiplier {} must be above 0", Name(), multiplier);
        return;
    }
    if (multiplier != _pixelsPerUnit) {
        _pixelsPerUnit = multiplier;
        SetAllDirty();
    }
}

float Image::PreferredWidth() const {
    if (!_sprite) {
        return 0.0f;
    }
    if (_type == Type::Sliced) {
        // x and z are the left and right borders: 10 and 14 pixels at a multiplier of 2 give 12
        // units, the width at which the centre column vanishes.
        return (_sprite->border.x + _sprite->border.z) / _pixelsPerUnit;
    }
    return _sprite->PixelRect().width / _pixelsPerUnit;
}

float Image::PreferredHeight() const {
    if (!_sprite) {
        return 0.0f;
    }
    if (_type == Type::Sliced) {
        return (_sprite->border.y + _sprite->border.w) / _pixelsPerUnit;
    }
    return _sprite->PixelRect().height / _pixelsPerUnit;
}

const Texture* Image::MainTexture() const {
    if (!_sprite) {
        return nullptr;
    }
    // Must agree with OnPopulateMesh: a glyph sprite's quads carry UVs into the font atlas, not
    // into the sprite's own texture.
    if (_sprite->glyph) {
        const Font* font = FontOf(*_sprite->glyph);
        return font != nullptr ? font->Atlas().get() : nullptr;
    }
    return _sprite->texture.get();
}

void Image::Glyph(UiMesh& mesh, const Rect& rect, const SpriteGlyph& glyph) const {
    Font* font = FontOf(glyph);
    // The shorter side keeps the drawing within the rectangle and undistorted: 200 by 100 gives a
    // side of 100.
    const float side = std::min(rect.width, rect.height);
    if (font == nullptr || side <= 0.0f) {
        return;
    }
    const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    // Each glyph's box (padding of its distance field included) scaled to fit `extent`, centred.
    auto add = [&](char32_t codepoint, float extent, const Color& color) {
        // The qualified name is needed because the member function Glyph hides the type inside
        // this class.
        const engine::Glyph& g = font->GetGlyph(codepoint);
        const float longest = std::max(g.box.width, g.box.height);
        // A glyph with an empty box has nothing to draw and would divide by zero below.
        if (longest <= 0.0f) {
            return;
        }
        const float scale = extent / longest;
        const float w = g.box.width * scale;
        const float h = g.box.height * scale;
        mesh.AddRect({centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, g.uv, color);
    };
    const Color& color = GetColor();
    if (glyph.badge) {
        // The badge goes into the mesh before the glyph so that the glyph lies over it. With a
        // side of 100 the badge's longer edge is 100 and the glyph's 62.
        add(kBadgeCodepoint, side, *glyph.badge * color);
        add(glyph.codepoint, side * 0.62f, glyph.tint * color);
    } else {
        add(glyph.codepoint, side, glyph.tint * color);
    }
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    Rect rect = rt->Rect();
    // Taken before the aspect fit and the type switch, since Glyph does its own centred fitting.
    if (_sprite && _sprite->glyph) {
        Glyph(mesh, rect, *_sprite->glyph);
        return;
    }
    const Rect uv = _sprite ? _sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (_preserveAspect && _sprite && _type != Type::Sliced) {
        const Rect px = _sprite->PixelRect();
        // Both ratios need non-zero heights, and an empty rectangle has nothing to fit.
        if (px.width > 0.0f && px.height > 0.0f && rect.width > 0.0f && rect.height > 0.0f) {
            const float spriteRatio = px.width / px.height;
            const float rectRatio = rect.width / rect.height;
            const Vector2 pivot = rt->Pivot();
            // The sprite is wider than the rectangle, so the width stays and the height shrinks. A
            // 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 moves
            // it up by 25.
            if (spriteRatio > rectRatio) {
                const float h = rect.width / spriteRatio;
                rect.y += (rect.height - h) * pivot.y;
                rect.height = h;
            } else {
                const float w = rect.height * spriteRatio;
                rect.x += (rect.width - w) * pivot.x;
                rect.width = w;
            }
        }
    }
    switch (_type) {
        case Type::Sliced:
            // Sliced dereferences the sprite without a check, so this test must stay in front of
            // it. With no border at all a single quad gives the same picture.
            if (_sprite && (_sprite->border.x > 0 || _sprite->border.y > 0 || _sprite->border.z > 0 ||
                            _sprite->border.w > 0)) {
                Sliced(mesh, rect, uv);
            } else {
                Simple(mesh, rect, uv);
            }
            break;
        case Type::Filled:
            Filled(mesh, rect, uv);
            break;
        case Type::Simple:
        default:
            Simple(mesh, rect, uv);
            break;
    }
}

void Image::Simple(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    mesh.AddRect(rect, uv, GetColor());
}

void Image::Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Sprite& s = *_sprite;
    const float texW = s.texture ? static_cast<float>(s.texture->Width()) : 1.0f;
    const float texH = s.texture ? static_cast<float>(s.texture->Height()) : 1.0f;
    // Only the drawn size is divided by the multiplier; the UV cuts below stay in texture pixels,
    // so a corner shows its whole border area at any scale.
    float left = s.border.x / _pixelsPerUnit;
    float bottom = s.border.y / _pixelsPerUnit;
    float right = s.border.z / _pixelsPerUnit;
    float top = s.border.w / _pixelsPerUnit;
    // Borders wider than the rectangle shrink together, so the corners meet rather than overlap.
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, hence 10 and 20, which fill the
        // width exactly and leave no centre.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines per axis bound three columns and three rows; cell x runs from xs[x] to xs[x +
    // 1] and takes the matching UV span.
    const float xs[4] = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + s.border.x / texW, uv.XMax() - s.border.z / texW, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + s.border.y / texH, uv.YMax() - s.border.w / texH, uv.YMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) {
                continue;
            }
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) {
                continue;  // a border of zero width
            }
            mesh.AddRect(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]), GetColor());
        }
    }
}

// Cuts the rectangle and the UVs by the same share, so the image is revealed rather than squeezed.
// At 0.25 a 200 wide image draws 50 units, placed at the right edge when the origin is 1.
void Image::Filled(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    if (_fillAmount <= 0.0f) {
        return;
    }
    if (_fillMethod == FillMethod::Radial360) {
        Radial(mesh, rect, uv);
        return;
    }
    Rect r = rect;
    Rect u = uv;
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * _fillAmount;
        const float uw = uv.width * _fillAmount;
        if (_fillOrigin == 1) {
            r.x = rect.XMax() - w;
            u.x = uv.XMax() - uw;
        }
        r.width = w;
        u.width = uw;
    } else {
        const float h = rect.height * _fillAmount;
        const float vh = uv.height * _fillAmount;
        if (_fillOrigin == 1) {
            r.y = rect.YMax() - h;
            u.y = uv.YMax() - vh;
        }
        r.height = h;
        u.height = vh;
    }
    mesh.AddRect(r, u, GetColor());
}

void Image::Radial(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    // Worked in the unit square around the centre (as if the image were square), then stretched:
    // boundary points of the sector, joined to the centre as a fan; two fan triangles per quad.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The double modulo brings any integer into 0..3, negatives included: -1 becomes 3, the left
    // side.
    const float start = kStart[((_fillOrigin % 4) + 4) % 4] * Mathf::Deg2Rad;
    const float sweep = _fillAmount * 2.0f * Mathf::PI;
    // The sector is stored with a0 below a1 in either direction, so the corner walk only has to go
    // upwards. A clockwise quarter from the bottom spans -180 to -90 degrees.
    const float a0 = _fillClockwise ? start - sweep : start;
    const float a1 = _fillClockwise ? start : start + sweep;

    auto boundary = [](float angle) {
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        // Stretches the direction until its larger component reaches 0.5, the edge of the square:
        // 0 degrees gives (1, 0.5) and 45 degrees gives (1, 1).
        const float t = 0.5f / Mathf::Max(Mathf::Abs(dx), Mathf::Abs(dy));
        return Vector2{0.5f + dx * t, 0.5f + dy * t};
    };
    Vector2 points[8];
    int count = 0;
    points[count++] = boundary(a0);
    // Corners of the square lie at 45 + 90k degrees; take those strictly inside the sweep.
    const float quarter = 0.5f * Mathf::PI;
    // Rounds up to the next corner: from -90 degrees, (-90 - 45) / 90 = -1.5 becomes -1, which is
    // the corner at -45.
    float corner = std::ceil((a0 - 0.25f * Mathf::PI) / quarter) * quarter + 0.25f * Mathf::PI;
    if (corner <= a0) {
        corner += quarter;
    }
    // Stopping at 7 keeps a slot free for the end point. A full turn has four corners, so six
    // points in all.
    for (; corner < a1 && count < 7; corner += quarter) {
        points[count++] = boundary(corner);
    }
    points[count++] = boundary(a1);

    const Color color = GetColor();
    auto vertex = [&](Vector2 p) {
        return UiVertex{{rect.x + p.x * rect.width, rect.y + p.y * rect.height},
                        {uv.x + p.x * uv.width, uv.y + p.y * uv.height},
                        color};
    };
    const UiVertex centre = vertex({0.5f, 0.5f});
    for (int i = 0; i + 1 < count; i += 2) {
        const UiVertex p0 = vertex(points[i]);
        const UiVertex p1 = vertex(points[i + 1]);
        // Each quad spans two fan triangles sharing p1. With an even number of points the last
        // quad has no third one, so p1 is repeated and its second triangle has no area.
        const UiVertex p2 = i + 2 < count ? vertex(points[i + 2]) : p1;
        mesh.AddQuad(centre, p0, p1, p2);
    }
}

// ---- RawImage ----------------------------------------------------------------------------------

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == _texture) {
        return;
    }
    _texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uv == _uvRect) {
        return;
    }
    _uvRect = uv;
    SetVerticesDirty();
}

// The quad is added even with no texture set.
void RawImage::OnPopulateMesh(UiMesh& mesh) {
    if (const RectTransform* rt = GetRectTransform()) {
        mesh.AddRect(rt->Rect(), _uvRect, GetColor());
    }
}

}  // namespace engine::ui
