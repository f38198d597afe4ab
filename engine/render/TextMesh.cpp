/*
 * Lays out a string as textured glyph quads in local space and hands them to the render collector.
 * Setters that affect the layout only mark it dirty; Rebuild does the work at the next LocalSize,
 * GetWorldBounds or Collect, so several changes in a row cost one layout. The outline lives in the
 * material, so changing it needs no new geometry. Collect copies the cached buffers out and passes
 * the object's matrix along, so moving the object needs no rebuild either.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The default text material is cloned because the atlas and outline set on it belong to this label
// alone.
TextMesh::TextMesh() : _font(Font::Default()), _material(Material::DefaultText()->Clone()) {
    _material->SetName("Text");
    if (_font) {
        _material->SetMainTexture(_font->Atlas());
    }
}

void TextMesh::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Invalidate();
    }
}

void TextMesh::SetCharacterSize(float size) {
    _size = size;
    Invalidate();
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    Invalidate();
}

void TextMesh::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    Invalidate();
}

void TextMesh::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Invalidate();
}

void TextMesh::SetColor(Color color) {
    if (color != _color) {
        _color = color;
        Invalidate();
    }
}

void TextMesh::SetOutline(Color color, float width) {
    _material->SetColor(ShaderIds::OutlineColor(), color);
    _material->SetFloat(ShaderIds::OutlineWidth(), Mathf::Clamp(width, 0.0f, 0.5f));
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    // Without a font the material keeps its last atlas, which does not show, as Rebuild then
    // produces no geometry.
    if (_font) {
        _material->SetMainTexture(_font->Atlas());
    }
    Invalidate();
}

Vector2 TextMesh::LocalSize() {
    // A setter leaves _localSize out of date until the next rebuild, so the size must not be read
    // without this call.
    Rebuild();
    return _localSize;
}

void TextMesh::Rebuild() {
    if (!_dirty) {
        return;
    }
    _dirty = false;
    _vertices.clear();
    _indices.clear();
    // A label's text changes in play ("+9" becomes "+10"): the buffers hold at least a few glyphs
    // more than the first text, and never less than its bytes (one glyph at most each), so a text
    // that grows a little is laid out without allocating. They keep their largest size.
    const size_t glyphs = std::max(_text.size(), kMinGlyphs);
    // For "+9" the minimum of 16 glyphs applies, giving room for 64 vertices and 96 indices.
    _vertices.reserve(glyphs * 4);
    _indices.reserve(glyphs * 6);
    _glyphs.reserve(glyphs);
    _localSize = Vector2::Zero();
    // The buffers were emptied above, and empty indices are how GetWorldBounds and Collect see
    // that there is nothing to draw.
    if (!_font || _text.empty()) {
        _localBounds = BoundingBox();
        return;
    }
    // Lines first, to know the block's size.
    const float lineHeight = _font->LineHeight() * _size * _lineSpacing;
    int lines = 1;
    float widest = 0;
    // The condition lets start equal the text's size, so a trailing '\n' opens a last, empty line:
    // "a\n" counts as two lines. The second pass below must split in exactly the same way, or the
    // block's size would not match its lines.
    for (size_t start = 0; start <= _text.size();) {
        size_t end = _text.find('\n', start);
        if (end == std::string::npos) {
            end = _text.size();
        }
        widest =
            Mathf::Max(widest, _font->MeasureLine(std::string_view(_text).substr(start, end - start), _size));
        if (end == _text.size()) {
            break;
        }
        ++lines;
        start = end + 1;
    }
    // Line spacing counts only between baselines: a single line is ascent minus descent high, and
    // three lines add two line heights to that.
    const float height =
        lineHeight * static_cast<float>(lines - 1) + (_font->Ascent() - _font->Descent()) * _size;
    _localSize = {widest, height};
    // Relies on the order of TextAnchor, three to a row: MiddleRight is 5, so column 2 and row 1,
    // which puts the object's origin on the block's right edge, half-way up. Reordering the
    // enumerators would break this.
    const int column = static_cast<int>(_anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(_anchor) / 3;     // 0 upper, 1 middle, 2 lower
    const float left = column == 0 ? 0.0f : column == 1 ? -widest * 0.5f : -widest;
    const float top = row == 0 ? 0.0f : row == 1 ? height * 0.5f : height;
    const Color32 c = _color.ToRGBA8();
    // Glyphs are placed from their baseline, which for the first line lies one ascent below the
    // top of the block.
    float baseline = top - _font->Ascent() * _size;
    // The bounds start as the measured block, so glyphs that reach outside it can only enlarge
    // them.
    Vector3 min{left, top - height, 0}, max{left + widest, top, 0};
    for (size_t start = 0; start <= _text.size();) {
        size_t end = _text.find('\n', start);
        if (end == std::string::npos) {
            end = _text.size();
        }
        const std::string_view line = std::string_view(_text).substr(start, end - start);
        const float width = _font->MeasureLine(line, _size);
        const float x = _alignment == TextAlignment::Left     ? left
                        : _alignment == TextAlignment::Center ? left + (widest - width) * 0.5f
                                                              : left + widest - width;
        _glyphs.clear();
        _font->LayoutLine(line, {x, baseline}, _size, _glyphs);
        for (const GlyphQuad& g : _glyphs) {
            // Keeps indices within 16 bits: the last quad that fits brings the count to 65532,
            // which is 16383 glyphs. The break leaves only this line's loop, but later lines meet
            // the same limit and add nothing, so long text is cut off at the end.
            if (_vertices.size() + 4 > 65535) {
                break;
            }
            const auto b = static_cast<uint16_t>(_vertices.size());
            const Rect& r = g.rect;
            const Rect& uv = g.uv;
            const Vector3 n = Vector3::Back();
            _vertices.push_back({{r.x, r.y, 0}, n, {uv.x, uv.y}, c});
            _vertices.push_back({{r.x, r.YMax(), 0}, n, {uv.x, uv.YMax()}, c});
            _vertices.push_back({{r.XMax(), r.YMax(), 0}, n, {uv.XMax(), uv.YMax()}, c});
            _vertices.push_back({{r.XMax(), r.y, 0}, n, {uv.XMax(), uv.y}, c});
            // Two triangles over the corners pushed above, lower left, upper left, upper right and
            // lower right, sharing the diagonal from b to b + 2.
            const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                      b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
            _indices.insert(_indices.end(), quad, quad + 6);
            min = Vector3::Min(min, {r.x, r.y, 0});
            max = Vector3::Max(max, {r.XMax(), r.YMax(), 0});
        }
        baseline -= lineHeight;
        if (end == _text.size()) {
            break;
        }
        start = end + 1;
    }
    _localBounds.SetMinMax(min, max);
}

bool TextMesh::GetWorldBounds(BoundingBox& out) const {
    // The query is const to its callers, but the cached layout may have to be refreshed before it
    // can answer.
    const_cast<TextMesh*>(this)->Rebuild();
    if (_indices.empty()) {
        return false;
    }
    out = _localBounds.Transformed(GetTransform().LocalToWorldMatrix());
    return true;
}

void TextMesh::Collect(RenderCollector& out) {
    Rebuild();
    if (_indices.empty()) {
        return;
    }
    // A material set through the base class replaces the label's own for drawing; the atlas and
    // outline kept in _material are then not used.
    const Material& material = SharedMaterial() ? *SharedMaterial() : *_material;
    RenderCollector::Geometry g =
        out.AddDynamic(static_cast<int>(_vertices.size()), static_cast<int>(_indices.size()), material,
                       Block(), GetTransform().LocalToWorldMatrix());
    // Without room from the collector the text is skipped this time; the cached geometry stays
    // ready for the next call.
    if (g.vertices == nullptr) {
        return;
    }
    std::memcpy(g.vertices, _vertices.data(), _vertices.size() * sizeof(Vertex));
    // The indices count from 0 within this text and are copied unchanged.
    std::memcpy(g.indices, _indices.data(), _indices.size() * sizeof(uint16_t));
}

}  // namespace engine
