#pragma once
// Setters of one channel of a colour, of a UI image or of a UI text. The adders do not clamp.
#include "engine/math/Color.h"

namespace engine::ui {
class Graphic;
class Image;
}  // namespace engine::ui

namespace fendrel {

class ColorExtensions {
public:
    static engine::Color Alpha(engine::Color color, float a);
    static engine::Color R(engine::Color color, float r);
    static engine::Color G(engine::Color color, float g);
    static engine::Color B(engine::Color color, float b);

    // Images and texts alike: the alpha of the graphic's colour, keeping red, green and blue.
    static engine::ui::Graphic& Alpha(engine::ui::Graphic& graphic, float a);

    static engine::ui::Image& R(engine::ui::Image& image, float r);
    static engine::ui::Image& G(engine::ui::Image& image, float g);
    static engine::ui::Image& B(engine::ui::Image& image, float b);
    static engine::ui::Image& AddA(engine::ui::Image& image, float a);
    static engine::ui::Image& AddR(engine::ui::Image& image, float r);
    static engine::ui::Image& AddG(engine::ui::Image& image, float g);
    static engine::ui::Image& AddB(engine::ui::Image& image, float b);
};

}  // namespace fendrel
