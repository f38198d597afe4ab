#pragma once
// Image: a sprite, or a plain coloured rectangle when it has none.
// - Simple: the sprite stretched over the rectangle (preserveAspect fits it inside instead, placed
//   by the pivot).
// - Sliced: 9-slice; the sprite's borders keep their size (in units: pixels / the
//   pixelsPerUnitMultiplier), shrinking together only when the rectangle is smaller than them.
// - Filled: only fillAmount (0..1) of the image is drawn, growing from fillOrigin: horizontally
//   (origin 0 left, 1 right), vertically (0 bottom, 1 top) or around the centre (Radial360,
//   origin 0 bottom, 1 right, 2 top, 3 left; clockwise unless told otherwise).
// As a layout element it prefers the sprite's size (sliced: its borders).
// A glyph sprite (GlyphSprite.h) is drawn whatever the type: its badge disc filling the largest
// centred square of the rectangle and the glyph fitted inside it, both multiplied by the colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    const Texture* MainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    void Glyph(UiMesh& mesh, const Rect& rect, const SpriteGlyph& glyph) const;
    void Simple(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void Filled(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void Radial(UiMesh& mesh, const Rect& rect, const Rect& uv) const;

    SpritePtr _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1.0f;
};

// RawImage: a whole texture (a render texture, typically), or the uvRect part of it.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv);

    const Texture* MainTexture() const override { return _texture.get(); }

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
