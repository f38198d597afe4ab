/*
 * Swaps the placeholders of a text for hex colour codes, either the palette's own or white
 * throughout. Both methods work on their own copy of the text and hand each pair to ReplaceAll.
 */
#include "game/Scripts/UI/Helpers/TextColorPalette.h"

#include "game/Scripts/Utilities/CustomExtensions.h"

namespace fendrel {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty string is found at any position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search goes on behind the inserted text, so a replacement that contains the
        // placeholder is not matched again.
        at = text.find(from, at + to.size());
    }
}

}  // namespace

std::string TextColorPalette::ApplyPalette(std::string text) const {
    // List order matters: a later pair searches text that earlier pairs have already changed.
    for (const ColorStringPair& pair : _colorStringPairs) {
        ReplaceAll(text, pair.ColorString, CustomExtensions::ToHex(pair.Color));
    }
    return text;
}

std::string TextColorPalette::ApplyWhitePalette(std::string text) const {
    const std::string white = CustomExtensions::ToHex(engine::Color::White());
    for (const ColorStringPair& pair : _colorStringPairs) {
        ReplaceAll(text, pair.ColorString, white);
    }
    return text;
}

void TextColorPalette::Validate(engine::ValidationContext& context) const {
    for (const ColorStringPair& pair : _colorStringPairs) {
        context.Require(!pair.ColorString.empty(), "_colorStringPairs", "every ColorString is set");
    }
}

}  // namespace fendrel
