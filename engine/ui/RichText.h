#pragma once
// Rich-text markup: <color=NAME> / <color=#RRGGBB> / <color=#RRGGBBAA> (names as Color::FromName
// knows them, quotes optional), <b>, <i> and <size=N>, each closed by its </tag>; tags nest. A tag
// that is malformed, unknown or closes something that is not open stays in the text as written.
// Parsing gives the text without its tags and the runs of equal style that cover it.
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextRun {
    size_t begin = 0;  // byte range in the plain text
    size_t end = 0;
    bool hasColor = false;
    Color color;  // when hasColor
    bool bold = false;
    bool italic = false;
    float size = 0;  // 0: the text's own size
};

class RichText {
public:
    // Fills `plain` and `runs` (both cleared first; runs are contiguous and cover all of plain).
    static void Parse(std::string_view source, std::string& plain, std::vector<TextRun>& runs);
};

}  // namespace engine::ui
