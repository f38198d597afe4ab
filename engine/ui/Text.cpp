/*
 * Holds a string with its font settings and turns them into glyph quads and preferred sizes
 * through one shared TextGenerator. Setters ignore equal values; those that can affect size call
 * Changed, which drops the cached preferred sizes and marks everything dirty. Drawing happens in
 * OnPopulateMesh, which picks the size, records it in _usedSize and fills the mesh. Measuring and
 * drawing overwrite the same generator's working data, so each prepares the text again.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Text::Text() = default;
Text::~Text() = default;

// Any new setting that affects glyph sizes or line breaks must come through here, or
// PreferredWidth and PreferredHeight would keep returning stale values.
void Text::Changed() {
    _preferredWidthValid = false;
    _preferredHeightValid = false;
    SetAllDirty();
}

void Text::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.assign(text.data(), text.size());
    Changed();
}

Font* Text::GetFont() const {
    if (_font) {
        return _font.get();
    }
    return Font::Default().get();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == _font) {
        return;
    }
    _font = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size < 1) {
        Log::Error("Text '{}': font size {} must be at least 1", Name(), size);
        return;
    }
    if (size != _fontSize) {
        _fontSize = size;
        Changed();
    }
}

void Text::SetLineSpacing(float spacing) {
    if (spacing != _lineSpacing) {
        _lineSpacing = spacing;
        Changed();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        // Alignment moves the lines without resizing them, so the cached preferred sizes stay
        // valid and only the vertices are rebuilt.
        SetVerticesDirty();
    }
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode != _horizontal) {
        _horizontal = mode;
        Changed();
    }
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode != _vertical) {
        _vertical = mode;
        Changed();
    }
}

void Text::SetSupportRichText(bool value) {
    if (value != _richText) {
        _richText = value;
        Changed();
    }
}

void Text::SetResizeTextForBestFit(bool value) {
    if (value != _bestFit) {
        _bestFit = value;
        Changed();
    }
}

void Text::SetResizeTextMinSize(int size) {
    if (size != _minSize) {
        _minSize = size < 1 ? 1 : size;
        Changed();
    }
}

void Text::SetResizeTextMaxSize(int size) {
    if (size != _maxSize) {
        _maxSize = size < 1 ? 1 : size;
        Changed();
    }
}

const Texture* Text::MainTexture() const {
    const Font* font = GetFont();
    return font ? font->Atlas().get() : nullptr;
}

TextSettings Text::Settings(float size) const {
    TextSettings s;
    s.fontSize = size;
    s.lineSpacing = _lineSpacing;
    s.alignment = _alignment;
    s.wrap = _horizontal == HorizontalWrapMode::Wrap;
    s.truncate = _vertical == VerticalWrapMode::Truncate;
    s.richText = _richText;
    s.color = GetColor();
    return s;
}

int Text::FontSizeUsed() {
    // _usedSize is written in OnPopulateMesh, so the mesh is asked for before it is read.
    Mesh();
    return _usedSize;
}

int Text::LineCount() {
    Mesh();
    return _generator.LineCount();
}

float Text::PreferredWidth() const {
    Font* font = GetFont();
    if (font == nullptr) {
        return 0.0f;
    }
    if (!_preferredWidthValid) {
        // Measured at the set font size, even with best fit on, so the preferred size does not
        // depend on the size best fit picks.
        _preferredWidth = _generator.PreferredWidth(*font, _text, Settings(static_cast<float>(_fontSize)));
        _preferredWidthValid = true;
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    Font* font = GetFont();
    const RectTransform* rt = GetRectTransform();
    if (font == nullptr || rt == nullptr) {
        return 0.0f;
    }
    const float width = rt->Rect().width;
    // Wrapping makes the height depend on the width, so the width it was measured at is part of
    // the cache key: narrowing the rect from 200 to 120 measures again although no setter ran.
    if (!_preferredHeightValid || width != _preferredHeightWidth) {
        _preferredHeight =
            _generator.PreferredHeight(*font, _text, Settings(static_cast<float>(_fontSize)), width);
        _preferredHeightWidth = width;
        _preferredHeightValid = true;
    }
    return _preferredHeight;
}

int Text::ChooseBestFit(Font& font, const Rect& rect) {
    // The largest whole size whose layout shows every line and, without wrapping, fits across.
    int lo = Mathf::Min(_minSize, _maxSize);
    int hi = Mathf::Max(_minSize, _maxSize);
    // The smallest size is the answer when nothing fits.
    int best = lo;
    // Binary search, relying on larger sizes not fitting once a smaller one fails. Between 10 and
    // 40 with 22 as the largest fit, it tries 25 (no), 17 (yes), 21 (yes), 23 (no) and 22 (yes).
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        TextSettings s = Settings(static_cast<float>(mid));
        // With truncation on, Height() would count only the lines that fit, and every size would
        // pass the height test.
        s.truncate = false;
        _generator.Populate(font, _text, s, rect, nullptr);
        const bool fits =
            _generator.Height() <= rect.height + 0.001f && _generator.Width() <= rect.width + 0.001f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    Font* font = GetFont();
    const RectTransform* rt = GetRectTransform();
    if (font == nullptr || rt == nullptr) {
        return;
    }
    const Rect rect = rt->Rect();
    _usedSize = _bestFit ? ChooseBestFit(*font, rect) : _fontSize;
    // Needed even after ChooseBestFit, whose probes emit no quads and may end on a size other than
    // the chosen one.
    _generator.Populate(*font, _text, Settings(static_cast<float>(_usedSize)), rect, &mesh);
}

}  // namespace engine::ui
