/*
 * Builds sprites from single font characters and reads or writes them as settings values. Both
 * routes meet in MakeGlyphSprite, which checks the text, the font and the badge before it creates
 * anything. The chosen icon font is shared state: it serves every glyph that carries no font of
 * its own, both when checked and when looked up through FontOf.
 */
#include "engine/ui/GlyphSprite.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Font.h"

#include <fmt/format.h>
#include <filesystem>

namespace engine::ui {

namespace {

std::shared_ptr<Font>& ChosenIconFont() {
    // Created on first use, so it does not depend on the initialisation order of other statics.
    static std::shared_ptr<Font> font;
    return font;
}

// A glyph icon as it is written in settings.
struct AuthoredGlyph {
    std::string glyph;
    Color tint = Color::White();
    std::optional<Color> badge;
    ENGINE_SETTINGS_FIELDS(AuthoredGlyph, glyph, tint, badge)
};

std::string FontName(const Font& font) {
    return std::filesystem::path(font.Path()).filename().string();
}

}  // namespace

const std::shared_ptr<Font>& IconFont() {
    const std::shared_ptr<Font>& chosen = ChosenIconFont();
    return chosen ? chosen : Font::Default();
}

void SetIconFont(std::shared_ptr<Font> font) {
    ChosenIconFont() = std::move(font);
}

Font* FontOf(const SpriteGlyph& glyph) {
    return glyph.font ? glyph.font.get() : IconFont().get();
}

SpritePtr MakeGlyphSprite(std::string_view glyph, Color tint, std::optional<Color> badge, std::string& error,
                          std::shared_ptr<Font> font) {
    size_t pos = 0;
    const char32_t codepoint = glyph.empty() ? 0 : Font::NextCodepoint(glyph, pos);
    // Decoding advances `pos` by the bytes of one character; anything left over means more than
    // one. "◆" takes 3 bytes and passes, "◆a" stops at 3 of 4 and is refused.
    if (glyph.empty() || pos != glyph.size()) {
        error = "a glyph icon is one character, found '" + std::string(glyph) + "'";
        return nullptr;
    }
    const Font* drawing = font ? font.get() : IconFont().get();
    if (drawing == nullptr) {
        error = "there is no icon font to draw '" + std::string(glyph) + "' with";
        return nullptr;
    }
    // U+FFFD is Unicode's replacement character and is refused even if the font contains it.
    if (codepoint == 0xFFFD || !drawing->HasGlyph(codepoint)) {
        error = fmt::format("the glyph '{}' (U+{:04X}) is not in the icon font {}", glyph,
                            static_cast<uint32_t>(codepoint), FontName(*drawing));
        return nullptr;
    }
    if (badge && !drawing->HasGlyph(kBadgeCodepoint)) {
        error = fmt::format("the badge's disc (U+{:04X}) is not in the icon font {}",
                            static_cast<uint32_t>(kBadgeCodepoint), FontName(*drawing));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // `font` stays null when none was given, so FontOf follows a later SetIconFont; the glyph was
    // checked only against the font of this moment.
    sprite->glyph = SpriteGlyph{std::string(glyph), codepoint, tint, badge, std::move(font)};
    return sprite;
}

void VisitFieldValue(FieldVisitor& visitor, SpritePtr& sprite) {
    std::optional<AuthoredGlyph> authored;
    // A null sprite, or one without a glyph, is passed on as an empty value.
    if (sprite && sprite->glyph) {
        authored.emplace();
        authored->glyph = sprite->glyph->text;
        authored->tint = sprite->glyph->tint;
        authored->badge = sprite->glyph->badge;
    }
    visitor.Value(authored);
    if (!visitor.IsReading()) {
        return;
    }
    if (!authored) {
        sprite = nullptr;  // null, or refused above (the reader said why)
        return;
    }
    std::string error;
    SpritePtr made = MakeGlyphSprite(authored->glyph, authored->tint, authored->badge, error);
    if (!made) {
        // A refused glyph also leaves the field null, replacing any earlier sprite.
        visitor.Refuse(error);
    }
    sprite = std::move(made);
}

}  // namespace engine::ui
