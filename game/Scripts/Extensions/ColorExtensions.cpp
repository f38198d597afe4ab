/*
 * Changes one channel of a colour and leaves the other three alone. The plain colour versions work
 * on their by-value parameter, so the caller's colour stays as it was, while the graphic and image
 * versions go through Change and alter the object itself.
 */
#include "game/Scripts/Extensions/ColorExtensions.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace fendrel {

namespace {
// The edit is made on a local copy, so it reaches the graphic only through SetColor. Returning the
// same graphic, in its own type, lets calls chain.
template <class TGraphic, class F>
TGraphic& Change(TGraphic& graphic, F change) {
    engine::Color color = graphic.GetColor();
    change(color);
    graphic.SetColor(color);
    return graphic;
}
}  // namespace

engine::Color ColorExtensions::Alpha(engine::Color color, float a) {
    color.a = a;
    return color;
}
engine::Color ColorExtensions::R(engine::Color color, float r) {
    color.r = r;
    return color;
}
engine::Color ColorExtensions::G(engine::Color color, float g) {
    color.g = g;
    return color;
}
engine::Color ColorExtensions::B(engine::Color color, float b) {
    color.b = b;
    return color;
}

// Returns the base type, so in a chain on an image this goes after the image-only setters.
engine::ui::Graphic& ColorExtensions::Alpha(engine::ui::Graphic& graphic, float a) {
    return Change(graphic, [a](engine::Color& c) { c.a = a; });
}

engine::ui::Image& ColorExtensions::R(engine::ui::Image& image, float r) {
    return Change(image, [r](engine::Color& c) { c.r = r; });
}
engine::ui::Image& ColorExtensions::G(engine::ui::Image& image, float g) {
    return Change(image, [g](engine::Color& c) { c.g = g; });
}
engine::ui::Image& ColorExtensions::B(engine::ui::Image& image, float b) {
    return Change(image, [b](engine::Color& c) { c.b = b; });
}
engine::ui::Image& ColorExtensions::AddA(engine::ui::Image& image, float a) {
    // An alpha of 0.8 plus 0.5 is passed on as 1.3; a negative amount subtracts.
    return Change(image, [a](engine::Color& c) { c.a += a; });
}
engine::ui::Image& ColorExtensions::AddR(engine::ui::Image& image, float r) {
    return Change(image, [r](engine::Color& c) { c.r += r; });
}
engine::ui::Image& ColorExtensions::AddG(engine::ui::Image& image, float g) {
    return Change(image, [g](engine::Color& c) { c.g += g; });
}
engine::ui::Image& ColorExtensions::AddB(engine::ui::Image& image, float b) {
    return Change(image, [b](engine::Color& c) { c.b += b; });
}

}  // namespace fendrel
