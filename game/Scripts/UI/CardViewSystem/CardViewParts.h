#pragma once
// Small null-tolerant setters shared by the collection views: every editor reference of a view is
// scene data and may be left empty by a layout that does not show that part.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string_view>

namespace fendrel::cardview {

inline void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

inline void SetText(engine::ui::Text* label, std::string_view text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

// Settings own their sprites for the whole run, so the image holds the sprite without owning it.
inline void SetIcon(engine::ui::Image* image, const engine::ui::Sprite* sprite) {
    if (image != nullptr) {
        image->SetSprite(engine::ui::SpritePtr(engine::ui::SpritePtr(), sprite));
    }
}

inline void SetValue(engine::ui::Slider* slider, float value) {
    if (slider != nullptr) {
        slider->SetValue(value);
    }
}

// A slider's fill: the float quotient, 0 when nothing is required.
inline float Ratio(float amount, float required) {
    return required > 0.0f ? amount / required : 0.0f;
}

}  // namespace fendrel::cardview
