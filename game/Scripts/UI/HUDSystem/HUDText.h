#pragma once
// Number texts of the HUD, formatted into a fixed buffer: the displays rewrite them every time a
// pool changes (every frame while energy charges), so they must not allocate.
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace fendrel::hudtext {

struct Buffer {
    char chars[32];
};

// The whole number as text, followed by `suffix`.
inline std::string_view Integer(Buffer& buffer, int64_t value, std::string_view suffix = {}) {
    char* end = std::to_chars(buffer.chars, buffer.chars + 20, value).ptr;
    for (char c : suffix) {
        if (end == buffer.chars + sizeof(buffer.chars)) {
            break;
        }
        *end++ = c;
    }
    return std::string_view(buffer.chars, static_cast<size_t>(end - buffer.chars));
}

// The value cut toward zero (saturated), as text.
inline std::string_view Truncated(Buffer& buffer, float value, std::string_view suffix = {}) {
    return Integer(buffer, engine::SaturateCast<int32_t>(value), suffix);
}

inline void Show(engine::ui::Text* label, std::string_view text) {
    if (label != nullptr && label->GetText() != text) {
        label->SetText(text);
    }
}

}  // namespace fendrel::hudtext
