#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace fendrel {

// One placeholder of authored text ("%UP%") and the colour that replaces it.
struct ColorStringPair {
    std::string ColorString;
    engine::Color Color = engine::Color::White();
    ENGINE_SETTINGS_FIELDS(ColorStringPair, ColorString, Color)
};

// Replaces colour placeholders in authored texts by hex colour codes, so that descriptions can
// write "<color=%UP%>" and the palette decides the colour.
class TextColorPalette final : public engine::SettingsAsset {
public:
    const std::vector<ColorStringPair>& ColorStringPairs() const { return _colorStringPairs; }

    // Every placeholder replaced, pair by pair in list order, by its colour's "#RRGGBB".
    std::string ApplyPalette(std::string text) const;
    // The same with white for every placeholder.
    std::string ApplyWhitePalette(std::string text) const;

    // Placeholders are not empty (an empty one would match everywhere).
    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<ColorStringPair> _colorStringPairs;
    ENGINE_SETTINGS_FIELDS(TextColorPalette, _colorStringPairs)
};

}  // namespace fendrel
