/*
 * Checks at content validation time that a skill's template reference leads to something with a
 * Skill on its root. Each skill with a template key is looked up in the catalogue; missing entries
 * and settings assets fail at once, and the rest go to RootIsSkill. That helper inspects level
 * layouts directly and builds other templates through their registered prefab builder. Failures
 * are reported against the skill's own field, and the loop goes on, so one run lists all the bad
 * skills.
 */
#include "game/Scripts/Game/SkillSystem/SkillTemplateRule.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

#include <exception>
#include <string>

namespace fendrel {

namespace {

// Whether the template's root carries a skill; building a prefab's tree needs a running engine,
// without one the template is taken on trust.
bool RootIsSkill(const engine::ContentView& content, const engine::CatalogueEntry& entry, std::string& why) {
    // Level entries are already laid out in the content, so their root can be inspected without a
    // builder.
    if (entry.kind == engine::AssetKind::Level) {
        for (const engine::ContentView::Layout& layout : content.Layouts()) {
            if (layout.key == entry.key) {
                return layout.root->GetComponent<Skill>() != nullptr;
            }
        }
        return true;
    }
    // This check needs no running engine, so an unregistered builder is reported even where the
    // tree can't be built.
    const engine::PrefabBuilder* builder = engine::PrefabRegistry::Find(entry.builder);
    if (builder == nullptr) {
        why = "its builder '" + entry.builder + "' is not registered";
        return false;
    }
    if (engine::Engine::TryCurrent() == nullptr) {
        return true;
    }
    // Building runs the template's own code; an exception becomes the reason for this one skill
    // instead of ending the whole validation.
    try {
        const engine::Prefab prefab(entry.key, *builder,
                                    engine::PrefabRegistry::FindRootFactory(entry.builder));
        return prefab.Template().GetComponent<Skill>() != nullptr;
    } catch (const std::exception& error) {
        why = error.what();
        return false;
    }
}

}  // namespace

void SkillTemplatesAreSkills(const engine::ContentView& content) {
    for (const SkillSettings* skill : content.All<SkillSettings>()) {
        const std::string& key = skill->AssetReference().RuntimeKey();
        if (key.empty()) {
            continue;  // a skill without a template creates nothing when activated
        }
        const engine::CatalogueEntry* entry = content.GetCatalogue().Find(key);
        // Tested before RootIsSkill, which takes the entry by reference and has no case for
        // settings assets.
        if (entry == nullptr || entry->kind == engine::AssetKind::Settings) {
            content.For(*skill).Fail("_assetReference",
                                     "names a skill template ('" + key + "' is " +
                                         (entry == nullptr ? "not in the catalogue" : "a settings asset") +
                                         ")");
            continue;
        }
        // Stays empty when the root merely lacks a Skill; the message then ends after "is not",
        // with no colon or reason.
        std::string why;
        if (!RootIsSkill(content, *entry, why)) {
            content.For(*skill).Fail("_assetReference", "names a template whose root is a Skill ('" + key +
                                                            "' is not" + (why.empty() ? "" : ": " + why) +
                                                            ")");
        }
    }
}

}  // namespace fendrel
