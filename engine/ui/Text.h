#pragma once
// Text: a string drawn in a font inside its rectangle, with rich-text colour tags, the nine
// alignments, wrapping or overflowing horizontally, truncating or overflowing vertically, and an
// optional best fit (the largest size between the min and max that fits). As a layout element it
// prefers the width of its longest line and the height of its lines wrapped at its current width.
// Without a font set it uses the renderer's default font (DejaVu Sans).
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Font;
}

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // The font in use: the one set, else the default.
    Font* GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }  // kept for content; one face is drawn
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    int ResizeTextMinSize() const { return _minSize; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMaxSize(int size);

    // The size drawn after best fit (the font size without it).
    int FontSizeUsed();
    // Lines drawn after the last mesh build.
    int LineCount();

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
    TextSettings Settings(float size) const;
    int ChooseBestFit(Font& font, const Rect& rect);
    void Changed();  // mesh and layout

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 36;
    FontStyle _fontStyle = FontStyle::Normal;
    float _lineSpacing = 1.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    bool _richText = true;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    int _usedSize = 36;

    // Preferred sizes are asked several times per layout pass; they are cached until the text,
    // its settings or (for the height) the width change.
    mutable TextGenerator _generator;
    mutable bool _preferredWidthValid = false;
    mutable float _preferredWidth = 0;
    mutable bool _preferredHeightValid = false;
    mutable float _preferredHeightWidth = 0;
    mutable float _preferredHeight = 0;
};

}  // namespace engine::ui
