/*
 * Converts colours to and from text. FromName is the wider parser: text starting with '#' goes to
 * FromHex, and anything else is looked up in a fixed table by a linear scan. Both return nullopt
 * for text they can't read. The writers go through ToRGBA8, so channels are clamped and rounded
 * before they become digits. They add no '#', which FromHex requires, so a caller must prepend it
 * to read the result back.
 */
#include "engine/math/Color.h"

#include <cctype>

namespace engine {

namespace {

// Returns -1 for a character that is not a hex digit; FromHex rejects the whole text on it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color32 rgba;
};

// The rich-text vocabulary: the eight names a text mesh knows first (with its orange, purple and
// warm yellow), then the HTML-style names legacy UI text accepts.
constexpr NamedColor kNamed[] = {
    {"red", {255, 0, 0, 255}},        {"green", {0, 255, 0, 255}},         {"blue", {0, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"black", {0, 0, 0, 255}},           {"yellow", {255, 235, 4, 255}},
    {"orange", {255, 128, 0, 255}},   {"purple", {160, 32, 240, 255}},     {"cyan", {0, 255, 255, 255}},
    {"aqua", {0, 255, 255, 255}},     {"magenta", {255, 0, 255, 255}},     {"fuchsia", {255, 0, 255, 255}},
    {"grey", {128, 128, 128, 255}},   {"gray", {128, 128, 128, 255}},      {"brown", {165, 42, 42, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},          {"olive", {128, 128, 0, 255}},
    {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},        {"clear", {0, 0, 0, 0}},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which
        // non-ASCII bytes become where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void AppendHexByte(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const size_t n = text.size();
    // Checked before the loop below, which writes n entries into an array of eight.
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    int digits[8];
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts opaque and stays 255 for the 3- and 6-digit forms, which fill only the first
    // three channels.
    uint8_t ch[4] = {0, 0, 0, 255};
    if (n <= 4) {
        // Short form: each digit is doubled (#F80 == #FF8800).
        for (size_t i = 0; i < n; ++i) {
            // 17 is 0x11, so digit 8 becomes 136 (0x88) and digit 15 becomes 255.
            ch[i] = static_cast<uint8_t>(digits[i] * 17);
        }
    } else {
        for (size_t i = 0; i < n / 2; ++i) {
            ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
        }
    }
    return FromRGBA8({ch[0], ch[1], ch[2], ch[3]});
}

std::optional<Color> Color::FromName(std::string_view name) {
    if (!name.empty() && name[0] == '#') {
        return FromHex(name);
    }
    for (const NamedColor& c : kNamed) {
        if (EqualsIgnoreCase(c.name, name)) {
            // The named constants keep their exact float values.
            if (c.name == "yellow") {
                return Yellow();
            }
            // Gray() is 0.5 per channel; the table's 128 would convert to about 0.502.
            if (c.name == "grey" || c.name == "gray") {
                return Gray();
            }
            return FromRGBA8(c.rgba);
        }
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    const Color32 c = ToRGBA8();
    std::string s;
    AppendHexByte(s, c.r);
    AppendHexByte(s, c.g);
    AppendHexByte(s, c.b);
    return s;
}

std::string Color::ToHexRGBA() const {
    std::string s = ToHex();
    // ToHex has already written red, green and blue, so only alpha is left to append.
    AppendHexByte(s, ToRGBA8().a);
    return s;
}

}  // namespace engine
