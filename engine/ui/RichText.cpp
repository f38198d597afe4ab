/*
 * Splits marked-up text into plain text and byte ranges of equal style. Parse walks the source
 * once, hands what stands between angle brackets to ReadTag, and keeps the open tags on a small
 * stack from which the current style is rebuilt. Whatever ReadTag refuses, or the stack cannot
 * accept, is copied as ordinary text. A last pass joins neighbouring runs that ended up alike.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {

namespace {

enum class Tag { Color, Bold, Italic, Size };

// An entry on the stack of open tags. The color counts only for Tag::Color and the size only for
// Tag::Size.
struct Open {
    Tag tag;
    Color color;
    float size;
};

// Strips one matching pair of quotes. The length test keeps a lone quote from being taken as both
// opener and closer.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Folds ASCII letters only, without regard to locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Reads the tag starting at '<'; false when it is not one we understand.
bool ReadTag(std::string_view tag, bool& closing, Open& open) {
    // The tag arrives without its angle brackets, so a leading slash marks a closing one.
    closing = !tag.empty() && tag.front() == '/';
    if (closing) {
        tag.remove_prefix(1);
    }
    // Without an equals sign the whole tag is the name. Spaces are not trimmed, so a name with a
    // space beside it is not recognised.
    const size_t eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(eq + 1));
    if (EqualsIgnoreCase(name, "b")) {
        open.tag = Tag::Bold;
        return eq == std::string_view::npos;
    }
    if (EqualsIgnoreCase(name, "i")) {
        open.tag = Tag::Italic;
        return eq == std::string_view::npos;
    }
    if (EqualsIgnoreCase(name, "color")) {
        open.tag = Tag::Color;
        // A closing tag carries no value, so it must return before the value is parsed.
        if (closing) {
            return eq == std::string_view::npos;
        }
        const auto color = Color::FromName(value);
        if (!color) {
            return false;
        }
        open.color = *color;
        return true;
    }
    if (EqualsIgnoreCase(name, "size")) {
        open.tag = Tag::Size;
        if (closing) {
            return eq == std::string_view::npos;
        }
        float size = 0.0f;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value: 12 passes, 12px does not. The negated comparison
        // also turns away NaN, which a plain test for size <= 0 would let through.
        if (ec != std::errc() || ptr != value.data() + value.size() || !(size > 0.0f)) {
            return false;
        }
        open.size = size;
        return true;
    }
    return false;
}

}  // namespace

void RichText::Parse(std::string_view source, std::string& plain, std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    // A 33rd nested tag does not fit and stays in the text.
    Open stack[32];
    int depth = 0;
    TextRun style;  // the style in force, with begin/end unset

    auto startRun = [&] {
        if (!runs.empty() && runs.back().begin == plain.size()) {
            runs.pop_back();  // an empty run left by two tags in a row
        }
        TextRun run = style;
        run.begin = run.end = plain.size();
        runs.push_back(run);
    };
    auto restyle = [&] {
        // Replays the stack from the outside in, so an inner colour or size overrides an outer
        // one, and closing it brings the outer one back.
        style = TextRun{};
        for (int i = 0; i < depth; ++i) {
            switch (stack[i].tag) {
                case Tag::Color:
                    style.hasColor = true;
                    style.color = stack[i].color;
                    break;
                case Tag::Bold:
                    style.bold = true;
                    break;
                case Tag::Italic:
                    style.italic = true;
                    break;
                case Tag::Size:
                    style.size = stack[i].size;
                    break;
            }
        }
        startRun();
    };

    // There must be a run before the first character, because the loop extends runs.back().
    startRun();
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos) {
                bool closing = false;
                Open open{};
                if (ReadTag(source.substr(i + 1, close - i - 1), closing, open)) {
                    if (!closing && depth < 32) {
                        stack[depth++] = open;
                        restyle();
                        i = close + 1;
                        continue;
                    }
                    // Only the innermost open tag can be closed; a closing tag out of order stays
                    // in the text.
                    if (closing && depth > 0 && stack[depth - 1].tag == open.tag) {
                        --depth;
                        restyle();
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only this one byte is copied, even after a refused tag, so a valid tag that starts
        // before the same closing bracket is still found.
        plain.push_back(source[i]);
        runs.back().end = plain.size();
        ++i;
    }
    // Drops the empty run left by a tag at the very end. A sole run stays, so empty text yields
    // one run from 0 to 0.
    if (runs.size() > 1 && runs.back().begin == runs.back().end) {
        runs.pop_back();
    }
    // Neighbouring runs of the same style are one run.
    size_t kept = 0;
    // Compacts in place: kept never passes r, so no unread run is overwritten. Bold opened inside
    // bold gives, say, 0..1 and 1..2 with equal style, which become 0..2.
    for (size_t r = 0; r < runs.size(); ++r) {
        if (kept > 0) {
            TextRun& prev = runs[kept - 1];
            const TextRun& cur = runs[r];
            if (prev.hasColor == cur.hasColor && (!cur.hasColor || prev.color == cur.color) &&
                prev.bold == cur.bold && prev.italic == cur.italic && prev.size == cur.size) {
                prev.end = cur.end;
                continue;
            }
        }
        runs[kept++] = runs[r];
    }
    runs.resize(kept);
}

}  // namespace engine::ui
