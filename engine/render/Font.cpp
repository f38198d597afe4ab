/*
 * Reads a TrueType file, keeps its bytes for stb_truetype and packs glyphs in rows into a square
 * atlas. Load must set the scale, the atlas and the pen before the first GetGlyph, because Bake
 * uses them all. Placing and drawing are separate steps: Bake reserves a cell and queues it, and
 * DrawPendingGlyphs, installed as the atlas's pixel source, fills in the queued cells later.
 * Layout and measuring share WalkLine, so they agree on a line's width, and both may bake new
 * glyphs on the way.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr float kBakePixels = 48.0f;  // a line's height when baking
constexpr int kPadding = 6;           // distance-field reach in baking pixels
constexpr unsigned char kOnEdge = 128;
// Field values lost per baking pixel: from 128 on the edge, 6 pixels at about 21.3 each bring the
// value down to 0 at the end of the padding.
constexpr float kDistanceScale = 128.0f / kPadding;
}  // namespace

struct Font::FontInfo {
    stbtt_fontinfo info;
};

// Defined here because the unique_ptr to FontInfo needs the complete type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = "cannot open font '" + path + "'";
        return nullptr;
    }
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.insert(data.end(), buffer, buffer + n);
    }
    std::fclose(f);
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    // stbtt_fontinfo keeps a pointer into these bytes, so they must be in their final place before
    // stbtt_InitFont and stay unchanged while the font lives.
    font->_data = std::move(data);
    font->_info = std::make_unique<FontInfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->_info->info, font->_data.data(), offset)) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->_info->info, &ascent, &descent, &lineGap);
    // Descent is negative, so the difference is the full line height. With ascent 1900 and descent
    // -500 the span is 2400, giving about 0.79 and -0.21, which lie one unit apart.
    const float span = static_cast<float>(ascent - descent);
    font->_ascent = static_cast<float>(ascent) / span;
    font->_descent = static_cast<float>(descent) / span;
    font->_lineGap = static_cast<float>(lineGap) / span;
    font->_bakeSize = kBakePixels;
    font->_scale = stbtt_ScaleForPixelHeight(&font->_info->info, kBakePixels);
    font->_reach = static_cast<float>(kPadding) / kBakePixels;
    font->_atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::R8);
    font->_atlas->SetDistanceField(true);
    font->_atlas->SetName(path + " atlas");
    // The font owns the atlas, so a strong pointer here would form a cycle and neither would be
    // freed. An atlas that outlives its font finds the lock empty and draws nothing.
    font->_atlas->SetPixelSource([weak = std::weak_ptr<Font>(font)](Texture2D& atlas) {
        if (const std::shared_ptr<Font> owner = weak.lock()) {
            owner->DrawPendingGlyphs(atlas);
        }
    });
    font->_penX = 1;
    font->_penY = 1;
    // Bake the printable ASCII range up front: most texts need nothing else.
    for (char32_t c = 32; c < 127; ++c) {
        font->GetGlyph(c);
    }
    error.clear();
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    // The result is kept even when it is null, so a failed load is neither retried nor logged
    // again.
    static const std::shared_ptr<Font> font = [] {
        std::string error;
        auto f = Load(kDefaultPath, error);
        if (!f) {
            Log::Error("The default font is missing: {} (install fonts-dejavu-core)", error);
        }
        return f;
    }();
    return font;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_info->info, static_cast<int>(codepoint)) != 0;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // Font units times _scale give baking pixels; dividing by _bakeSize gives units of size 1.
    const int k =
        stbtt_GetCodepointKernAdvance(&_info->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * _scale / _bakeSize;
}

// The reference stays valid as long as the font: the ASCII table is a fixed array, and an
// unordered_map does not move its elements when it grows. Failed and blank glyphs are cached too,
// so each code point is baked once.
const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (codepoint < 128) {
        if (!_asciiBaked[codepoint]) {
            _ascii[codepoint] = Bake(codepoint);
            _asciiBaked[codepoint] = true;
        }
        return _ascii[codepoint];
    }
    auto it = _others.find(codepoint);
    if (it != _others.end()) {
        return it->second;
    }
    return _others.emplace(codepoint, Bake(codepoint)).first->second;
}

Glyph Font::Bake(char32_t codepoint) {
    Glyph g;
    g.codepoint = codepoint;
    const stbtt_fontinfo* info = &_info->info;
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph shape, which is still baked and drawn for an unknown
    // code point.
    g.present = index != 0 || codepoint == 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * _scale / _bakeSize;

    // The distance field's box, as stbtt_GetGlyphSDF makes it: the glyph's pixel box grown by the
    // padding. The field itself is drawn into the atlas only when the atlas is first read.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, index, _scale, _scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) {
        return g;  // blank glyph (a space)
    }
    const int w = x1 - x0 + 2 * kPadding;
    const int h = y1 - y0 + 2 * kPadding;
    const int xoff = x0 - kPadding;
    const int yoff = y0 - kPadding;
    // Starts a new row when the cell and its one-texel gap do not fit. A cell 32 wide still fits
    // at x 991 (991 + 32 + 1 = 1024) but wraps at 992.
    if (_penX + w + 1 > kAtlasSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > kAtlasSize) {
        if (!_atlasFull) {
            Log::Error("Font '{}': the glyph atlas is full; U+{:04X} and later new glyphs are not drawn",
                       _path, static_cast<uint32_t>(codepoint));
            _atlasFull = true;
        }
        // The glyph keeps its advance but has an empty box, so text still spaces correctly and
        // LayoutLine emits no quad.
        return g;
    }
    _pendingGlyphs.push_back({index, _penX, _penY, w, h});
    _atlas->MarkPixelsPending();
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    // Bitmap rows run downward from yoff (relative to the baseline, y down).
    const float top = -static_cast<float>(yoff);
    g.box = Rect(static_cast<float>(xoff) / _bakeSize, (top - static_cast<float>(h)) / _bakeSize,
                 static_cast<float>(w) / _bakeSize, static_cast<float>(h) / _bakeSize);
    // Cells are placed from the top down but v runs up from the bottom: a cell at y 1 with height
    // 50 covers v from 973/1024 to 1023/1024.
    const float v1 = static_cast<float>(kAtlasSize - _penY) * inv;
    const float v0 = static_cast<float>(kAtlasSize - _penY - h) * inv;
    g.uv = Rect(static_cast<float>(_penX) * inv, v0, static_cast<float>(w) * inv, v1 - v0);
    _penX += w + 1;
    _rowHeight = h > _rowHeight ? h : _rowHeight;
    _atlas->Apply();
    return g;
}

void Font::DrawPendingGlyphs(Texture2D& atlas) {
    std::vector<uint8_t>& pixels = atlas.MutableData();
    for (const PendingGlyph& glyph : _pendingGlyphs) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // Uses the same scale and padding as Bake, so the bitmap matches the reserved cell; the
        // minimums below keep a differing size from writing over neighbours.
        unsigned char* sdf = stbtt_GetGlyphSDF(&_info->info, _scale, glyph.index, kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        if (sdf == nullptr) {
            continue;
        }
        // The atlas stores its bottom row first; the bitmap comes top row first.
        const int rows = std::min(h, glyph.height);
        const int columns = std::min(w, glyph.width);
        for (int y = 0; y < rows; ++y) {
            const int row = kAtlasSize - 1 - (glyph.y + y);
            // Source rows are w apart even when fewer columns are copied.
            std::copy(sdf + y * w, sdf + y * w + columns, pixels.begin() + row * kAtlasSize + glyph.x);
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    _pendingGlyphs.clear();
}

template <class OnGlyph>
float Font::WalkLine(std::string_view utf8, float size, OnGlyph&& onGlyph) {
    float pen = 0;
    char32_t previous = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodepoint(utf8, pos);
        if (cp == '\n' || cp == '\r') {
            // Skipped without touching the pen or the previous character, so kerning applies
            // across the break.
            continue;
        }
        // Zero means no character has come before, so the first glyph starts at pen 0.
        if (previous != 0) {
            pen += Kerning(previous, cp) * size;
        }
        const Glyph& g = GetGlyph(cp);
        onGlyph(g, pen);
        pen += g.advance * size;
        previous = cp;
    }
    return pen;
}

float Font::LayoutLine(std::string_view utf8, Vector2 origin, float size, std::vector<GlyphQuad>& out) {
    return WalkLine(utf8, size, [&](const Glyph& g, float pen) {
        if (g.box.width > 0 && g.box.height > 0) {
            out.push_back({Rect(origin.x + pen + g.box.x * size, origin.y + g.box.y * size,
                                g.box.width * size, g.box.height * size),
                           g.uv});
        }
    });
}

float Font::MeasureLine(std::string_view utf8, float size) {
    return WalkLine(utf8, size, [](const Glyph&, float) {});
}

// Needs pos to be inside the string. The lead byte gives the number of continuation bytes, each
// adding six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
char32_t Font::NextCodepoint(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end yields one
    // U+FFFD and ends the string.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        pos = s.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte, not after it, so that it is read again as a new start:
            // E2 41 42 gives U+FFFD, 'A', 'B'.
            pos += static_cast<size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace engine
