#pragma once
// Font: a TrueType font (stb_truetype) and its glyph atlas, shared by world-space text (TextMesh)
// and the UI's texts (through Canvas2D). Glyphs are baked on first use as signed distance fields
// into one R8 atlas, so one atlas serves every size and gives outlines for free.
//
// Sizes: a text of size s has a line of s units from descent to ascent (pixels for the UI, world
// units for a TextMesh). Metrics below are for size 1; multiply by the size.
#include "engine/render/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

struct Glyph {
    char32_t codepoint = 0;
    bool present = false;  // false: the font has no such glyph (the missing-glyph box is drawn)
    float advance = 0;     // pen movement to the next glyph
    Rect box;              // quad relative to the pen on the baseline, y up (empty for a space)
    Rect uv;               // in the atlas
};

struct GlyphQuad {
    Rect rect;
    Rect uv;
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Null with `error` naming the file when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    // DejaVu Sans, loaded once; null (and an error in the log) when the file is missing.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineGap() const { return _lineGap; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }

    // Bakes the glyph on first use (steady frames that reuse glyphs do not allocate).
    const Glyph& GetGlyph(char32_t codepoint);
    bool HasGlyph(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;

    // Appends one quad per visible glyph of the line, the pen starting at `origin` on the
    // baseline; returns the line's advance width. Line breaks are not handled here.
    float LayoutLine(std::string_view utf8, Vector2 origin, float size, std::vector<GlyphQuad>& out);
    float MeasureLine(std::string_view utf8, float size);

    // The R8 distance-field atlas (red 0.5 on a glyph's edge).
    const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }
    // How far, in units of size 1, the distance field reaches outside a glyph: an outline of
    // width w (0..0.5 of that reach) is w * 2 * DistanceReach() wide.
    float DistanceReach() const { return _reach; }

    // Reads one UTF-8 code point at `pos` and moves past it; malformed bytes read as U+FFFD.
    static char32_t NextCodepoint(std::string_view utf8, size_t& pos);

private:
    // Advances a pen along one line (kerning included) and shows each glyph at its pen position.
    template <class OnGlyph>
    float WalkLine(std::string_view utf8, float size, OnGlyph&& onGlyph);
    Font() = default;
    Glyph Bake(char32_t codepoint);
    // Draws the distance fields of the glyphs placed since the last call into the atlas.
    void DrawPendingGlyphs(Texture2D& atlas);

    // A glyph placed in the atlas whose distance field is not drawn yet.
    struct PendingGlyph {
        int index;
        int x, y;
        int width, height;
    };

    std::string _path;
    std::vector<unsigned char> _data;
    struct FontInfo;
    std::unique_ptr<FontInfo> _info;
    float _scale = 0;     // font units to baking pixels
    float _bakeSize = 0;  // pixels of a line at baking
    float _ascent = 0, _descent = 0, _lineGap = 0;
    float _reach = 0;
    std::shared_ptr<Texture2D> _atlas;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    bool _atlasFull = false;
    Glyph _ascii[128];
    bool _asciiBaked[128] = {};
    std::unordered_map<char32_t, Glyph> _others;
    std::vector<PendingGlyph> _pendingGlyphs;
};

}  // namespace engine
