#pragma once
// TextMesh: world-space text in the object's xy plane, read from its -z side (like a Quad), with
// an optional outline so that labels stay legible over any background. Lines split at '\n'.
// The geometry is rebuilt only when the text or its layout changes.
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment : uint8_t { Left, Center, Right };

class TextMesh final : public Renderer {
public:
    TextMesh();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // Height of one line in world units.
    float CharacterSize() const { return _size; }
    void SetCharacterSize(float size);
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    // Width 0..0.5 of the glyphs' distance range; 0 draws no outline.
    void SetOutline(Color color, float width);

    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);

    // Size of the laid-out text in world units (before the object's scale).
    Vector2 LocalSize();

    bool GetWorldBounds(BoundingBox& out) const override;

protected:
    void Collect(RenderCollector& out) override;

private:
    static constexpr size_t kMinGlyphs = 16;

    void Rebuild();
    void Invalidate() { _dirty = true; }

    std::string _text;
    float _size = 1.0f;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    TextAlignment _alignment = TextAlignment::Center;
    float _lineSpacing = 1.0f;
    Color _color = Color::White();
    std::shared_ptr<Font> _font;
    std::shared_ptr<Material> _material;  // its own: the font's atlas and the outline
    bool _dirty = true;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<GlyphQuad> _glyphs;
    BoundingBox _localBounds;
    Vector2 _localSize;
};

}  // namespace engine
