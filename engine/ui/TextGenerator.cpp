/*
 * Lays text out in stages: Prepare turns it into characters with sizes and advances, BreakLines
 * groups those into lines, and Populate measures the lines and can emit a quad per visible glyph.
 * The preferred-size methods run the first two stages and only add up the result. The stages
 * communicate through member buffers that the next call overwrites, so Prepare must run before
 * BreakLines, with the same text. Font metrics are per unit of size and are scaled by each
 * character's size.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/render/Font.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine::ui {

void TextGenerator::Prepare(Font& font, std::string_view text, const TextSettings& settings) {
    if (settings.richText) {
        RichText::Parse(text, _plain, _runs);
    } else {
        _plain.assign(text);
        _runs.clear();
        // Plain text gets a single run over the whole string, so the loops below can index _runs
        // without a special case.
        TextRun run;
        run.end = _plain.size();
        _runs.push_back(run);
    }
    _lineHeight = font.LineHeight();
    _ascent = font.Ascent();
    // Texts change in play (a counter gains a digit): room for a few more characters than the
    // first text, and never less than its bytes, lays a slightly longer one out without allocating.
    _chars.reserve(std::max(_plain.size(), kMinChars));
    _chars.clear();
    uint32_t run = 0;
    char32_t previous = 0;
    size_t pos = 0;
    while (pos < _plain.size()) {
        // Run ends are byte offsets into _plain, like pos. A loop rather than a single step passes
        // over empty runs, and the last run takes whatever is left.
        while (run + 1 < _runs.size() && pos >= _runs[run].end) {
            ++run;
        }
        const char32_t cp = Font::NextCodepoint(_plain, pos);
        // A run with its own size ignores the size passed in, so best fit does not scale it.
        const float size = _runs[run].size > 0.0f ? _runs[run].size : settings.fontSize;
        float advance = 0.0f;
        if (cp != U'\n') {
            advance = font.GetGlyph(cp).advance * size;
            // The kerning against the previous character is folded into this one's advance;
            // Populate separates it again. A newline resets previous, so pairs do not kern across
            // it.
            if (previous != 0) {
                advance += font.Kerning(previous, cp) * size;
            }
        }
        _chars.push_back({cp, size, advance, run});
        previous = cp == U'\n' ? 0 : cp;
    }
}

// Lines are half-open index ranges into _chars. Trailing spaces are left out of the range and the
// width, so they do not shift centred or right-aligned text.
void TextGenerator::BreakLines(float maxWidth, bool wrap) {
    _lines.clear();
    size_t begin = 0;
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0.0f;
        for (size_t k = from; k < to; ++k) {
            w += _chars[k].advance;
        }
        return w;
    };
    auto sizeOf = [&](size_t from, size_t to, float fallback) {
        float s = 0.0f;
        for (size_t k = from; k < to; ++k) {
            s = Mathf::Max(s, _chars[k].size);
        }
        return s > 0.0f ? s : fallback;
    };
    auto trimmedEnd = [&](size_t from, size_t to) {
        while (to > from && _chars[to - 1].codepoint == U' ') {
            --to;
        }
        return to;
    };
    const float defaultSize = _chars.empty() ? 0.0f : _chars[0].size;
    for (size_t i = 0; i < _chars.size(); ++i) {
        const Char& c = _chars[i];
        if (c.codepoint == U'\n') {
            const size_t end = trimmedEnd(begin, i);
            // The newline itself counts towards the line's size, which gives a blank line its
            // height.
            _lines.push_back({begin, end, widthOf(begin, end), sizeOf(begin, i + 1, c.size)});
            begin = i + 1;
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces never start a new line; they may hang past the edge. Requiring i > begin puts at
        // least one character on each wrapped line, however narrow the width.
        if (wrap && c.codepoint != U' ' && width + c.advance > maxWidth && i > begin) {
            size_t breakAt = i;  // the new line starts here
            size_t lineEnd = i;
            // Breaks at the last space if there is one, else in the middle of the word. With
            // advances of 10 and a width of 40, "aa bb" overflows at the second b: the first line
            // is "aa", the next starts at index 3.
            if (lastSpace != SIZE_MAX && lastSpace > begin) {
                lineEnd = lastSpace;
                breakAt = lastSpace + 1;
            }
            const size_t end = trimmedEnd(begin, lineEnd);
            _lines.push_back({begin, end, widthOf(begin, end), sizeOf(begin, lineEnd, c.size)});
            begin = breakAt;
            while (begin < i && _chars[begin].codepoint == U' ') {
                ++begin;
            }
            // The characters already passed since the break move to the new line, so their width
            // is counted again; in the example that is 10 for the first b.
            width = widthOf(begin, i);
            lastSpace = SIZE_MAX;
        }
        if (c.codepoint == U' ') {
            lastSpace = i;
        }
        width += c.advance;
    }
    const size_t end = trimmedEnd(begin, _chars.size());
    // A text ending in a newline gets a last empty line, so "a\n" has two lines. Empty text also
    // gets one here, which the callers discard or ignore.
    if (begin < _chars.size() || _lines.empty() || (!_chars.empty() && _chars.back().codepoint == U'\n')) {
        _lines.push_back({begin, end, widthOf(begin, end), sizeOf(begin, _chars.size(), defaultSize)});
    }
}

void TextGenerator::Populate(Font& font, std::string_view text, const TextSettings& settings,
                             const Rect& rect, UiMesh* mesh) {
    Prepare(font, text, settings);
    BreakLines(rect.width, settings.wrap);
    if (_chars.empty()) {
        _lines.clear();
    }
    // Lines that do not fit below are dropped when truncating (a first line too tall shows none).
    _visibleLines = 0;
    _height = 0.0f;
    _width = 0.0f;
    for (const Line& line : _lines) {
        const float h = line.size * _lineHeight * settings.lineSpacing;
        // Stops at the first line that does not fit, even if a smaller one follows. The small
        // tolerance absorbs rounding when the text fills the rect exactly.
        if (settings.truncate && _height + h > rect.height + 0.001f) {
            break;
        }
        _height += h;
        _width = Mathf::Max(_width, line.width);
        ++_visibleLines;
    }
    // Without a mesh the call only measures, which is how best fit probes sizes.
    if (mesh == nullptr || _visibleLines == 0) {
        return;
    }
    mesh->Reserve(_chars.capacity());  // a quad a character at most
    const int anchor = static_cast<int>(settings.alignment);
    // The anchor value counts row by row through a three by three grid: 5 is column 2, row 1,
    // giving alignX 1 (right) and alignY 0.5 (middle).
    const float alignX = static_cast<float>(anchor % 3) * 0.5f;
    const float alignY = static_cast<float>(anchor / 3) * 0.5f;
    // Y points up, so lines are laid downwards from top. A 60 high text centred in a 100 high rect
    // starts 20 below its top edge; a 140 high one starts 20 above it.
    float top = rect.YMax() - (rect.height - _height) * alignY;
    for (int l = 0; l < _visibleLines; ++l) {
        const Line& line = _lines[static_cast<size_t>(l)];
        const float lineHeight = line.size * _lineHeight * settings.lineSpacing;
        // The baseline sits an ascent below the top of the line (spacing adds room below).
        const float baseline = top - line.size * _ascent;
        float pen = rect.x + (rect.width - line.width) * alignX;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& c = _chars[k];
            const Glyph& glyph = font.GetGlyph(c.codepoint);
            // Recovers the kerning from the stored advance, since it must move the pen before the
            // glyph is drawn. At size 20 with a glyph advance of 0.5 and a stored advance of 9, it
            // is 9 - 10 = -1.
            const float kerning = c.advance - glyph.advance * c.size;
            pen += kerning;
            // Glyphs without a visible box, such as spaces, emit no quad but still move the pen.
            if (glyph.box.width > 0.0f && glyph.box.height > 0.0f) {
                const TextRun& run = _runs[c.run];
                Color color = settings.color;
                if (run.hasColor) {
                    // A run's colour replaces the tint, but the text's alpha still multiplies in,
                    // so fading the text fades coloured runs too.
                    color = Color{run.color.r, run.color.g, run.color.b, run.color.a * settings.color.a};
                }
                const Rect box{pen + glyph.box.x * c.size, baseline + glyph.box.y * c.size,
                               glyph.box.width * c.size, glyph.box.height * c.size};
                mesh->AddRect(box, glyph.uv, color);
            }
            pen += glyph.advance * c.size;
        }
        top -= lineHeight;
    }
}

float TextGenerator::PreferredWidth(Font& font, std::string_view text, const TextSettings& settings) {
    Prepare(font, text, settings);
    // Without wrapping only newlines end a line, and the width passed is not used.
    BreakLines(0.0f, false);
    float width = 0.0f;
    for (const Line& line : _lines) {
        width = Mathf::Max(width, line.width);
    }
    return _chars.empty() ? 0.0f : width;
}

float TextGenerator::PreferredHeight(Font& font, std::string_view text, const TextSettings& settings,
                                     float width) {
    Prepare(font, text, settings);
    if (_chars.empty()) {
        return 0.0f;
    }
    BreakLines(width, settings.wrap);
    float height = 0.0f;
    for (const Line& line : _lines) {
        // Sums every line, as truncation plays no part in the preferred height.
        height += line.size * _lineHeight * settings.lineSpacing;
    }
    return height;
}

}  // namespace engine::ui
