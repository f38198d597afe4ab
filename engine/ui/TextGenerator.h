#pragma once
// TextGenerator: lays a text out in a rectangle: rich-text runs, line breaks at spaces when
// wrapping (a word longer than the line is broken between letters), '\n' always breaking, lines
// dropped at the bottom when truncating, and the nine alignments. It makes the glyph quads of a
// Text's mesh and measures preferred sizes. Buffers are kept between calls.
//
// Sizes follow the renderer's fonts: a text of size s has s units from descent to ascent; lines
// are s * lineHeight * lineSpacing apart.
#include "engine/math/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Font;
}

namespace engine::ui {

class UiMesh;

struct TextSettings {
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // horizontal overflow: wrap (else lines run past the rectangle)
    bool truncate = true;  // vertical overflow: drop lines that do not fit
    bool richText = true;
    Color color = Color::White();
};

class TextGenerator {
public:
    // Lays `text` out in `rect` and appends its quads to `mesh` (null: measure only).
    void Populate(Font& font, std::string_view text, const TextSettings& settings, const Rect& rect,
                  UiMesh* mesh);
    // Width of the widest line with no wrapping, and the height at the given wrap width.
    float PreferredWidth(Font& font, std::string_view text, const TextSettings& settings);
    float PreferredHeight(Font& font, std::string_view text, const TextSettings& settings, float width);

    // After Populate: lines laid out (after truncation), and the plain text and runs.
    int LineCount() const { return _visibleLines; }
    const std::string& PlainText() const { return _plain; }
    const std::vector<TextRun>& Runs() const { return _runs; }
    // Size of the laid-out block.
    float Width() const { return _width; }
    float Height() const { return _height; }

private:
    struct Char {
        char32_t codepoint;
        float size;
        float advance;  // including kerning with the previous character
        uint32_t run;
    };
    struct Line {
        size_t begin;  // into _chars
        size_t end;
        float width;
        float size;  // the largest size on the line
    };

    static constexpr size_t kMinChars = 16;

    void Prepare(Font& font, std::string_view text, const TextSettings& settings);
    void BreakLines(float maxWidth, bool wrap);

    std::string _plain;
    std::vector<TextRun> _runs;
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    int _visibleLines = 0;
    float _width = 0;
    float _height = 0;
    float _lineHeight = 1;  // font's, at size 1
    float _ascent = 1;
};

}  // namespace engine::ui
