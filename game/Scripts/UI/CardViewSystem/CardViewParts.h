#pragma once
// Small null-tolerant setters shared by the collection views: every editor reference of a view is
// scene data and may be left empty by a layout that does not show that part.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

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

// Lays out the list's content and its two groups again, after tiles were made or moved.
inline void RebuildLayouts(std::initializer_list<engine::ui::RectTransform*> rects) {
    for (engine::ui::RectTransform* rect : rects) {
        if (rect != nullptr) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

// Moves every tile (the same objects) into the unlocked or the locked group by its saved flag.
template <class TTile>
void RegroupTiles(const std::vector<engine::Ref<TTile>>& tiles, engine::ui::RectTransform* unlocked,
                  engine::ui::RectTransform* locked) {
    for (const engine::Ref<TTile>& tile : tiles) {
        if (!tile) {
            continue;
        }
        engine::ui::RectTransform* parent = tile->IsUnlocked() ? unlocked : locked;
        if (parent != nullptr && tile->GetTransform().Parent() != parent) {
            tile->GetTransform().SetParent(parent, false);
        }
    }
}

// The first tile showing the id; null when none.
template <class TTile, class TId>
TTile* FindTile(const std::vector<engine::Ref<TTile>>& tiles, TId id) {
    for (const engine::Ref<TTile>& tile : tiles) {
        if (tile && tile->Id() == id) {
            return tile.Get();
        }
    }
    return nullptr;
}

}  // namespace fendrel::cardview
