/*
 * Gathers content faults as lines of text, so that one run reports many of them. ValidateAll loads
 * each entry, runs the asset's own rules, puts those without problems into a ContentView, checks
 * the scene builders, runs the cross-asset rules on the view and finally sorts the lines by cause.
 * The view writes straight into the report's list, so the rules must finish before that list is
 * rearranged. ValidateAssetReferences is a separate, narrower pass over the settings with a cache
 * of its own.
 */
#include "engine/assets/ContentValidator.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetReferenceCheck.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"

#include <map>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Splitting matters beyond layout: RootCausesFirst compares whole lines, so load errors and the
// reasons fetched later must be cut in the same way.
void AddLines(std::vector<std::string>& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
}

std::string AssetWhere(const SettingsAsset& asset, const std::string& file) {
    return file + ": " + asset.AssetTypeName() + " '" + asset.Key() + "'";
}

// Gives no result; ValidateAll learns whether the rules complained by comparing the length of the
// list before and after.
void Check(const SettingsAsset& asset, const std::string& file, std::vector<std::string>& problems) {
    ValidationContext context(AssetWhere(asset, file), problems);
    asset.Validate(context);
}

std::map<std::string, ContentRules::Rule, std::less<>>& RuleTable() {
    // Built on first use, so a rule can be registered from another file's static initialiser
    // whatever the initialisation order. The map's order by name also fixes the order in which
    // rules run.
    static std::map<std::string, ContentRules::Rule, std::less<>> rules;
    return rules;
}

// "...: 'key' could not be loaded" when the key's own failure is in the report too: it says
// nothing new.
bool FollowsFrom(const std::string& problem, const std::set<std::string>& failedKeys) {
    static const std::string tail = "' could not be loaded";
    // The length test also keeps the unsigned subtraction below from wrapping on short lines.
    if (problem.size() <= tail.size() ||
        problem.compare(problem.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    const size_t end = problem.size() - tail.size();
    // Takes the last quoted name before the tail. In "f: 'op' could not be loaded", end is 6 (the
    // closing quote) and open is 1, so the key starts at 4 and has 6 - 1 - 3 = 2 characters: "op".
    const size_t open = problem.rfind(": '", end);
    return open != std::string::npos && failedKeys.count(problem.substr(open + 3, end - open - 3)) != 0;
}

// The problems that name a file which cannot be read or parsed come first: every other line about
// that file's assets follows from it. Then each line once, in the order found; references to an
// asset that failed on its own are counted, not listed.
std::vector<std::string> RootCausesFirst(const std::vector<std::string>& problems,
                                         const std::set<std::string>& unreadable,
                                         const std::set<std::string>& failedKeys) {
    // For example, lines A, U, A, C, D, where U names an unreadable file and C and D follow from
    // failed keys, become U, A and a closing line that counts 2.
    std::vector<std::string> first;
    std::vector<std::string> rest;
    std::set<std::string> seen;
    size_t consequences = 0;
    for (const std::string& p : problems) {
        // Repeats are dropped before the counting below, so a consequence found twice counts once.
        if (!seen.insert(p).second) {
            continue;
        }
        if (FollowsFrom(p, failedKeys)) {
            ++consequences;
            continue;
        }
        (unreadable.count(p) != 0 ? first : rest).push_back(p);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    if (consequences > 0) {
        first.push_back("(and " + std::to_string(consequences) +
                        " references to assets above that could not be loaded)");
    }
    return first;
}

// Asset references name templates of the catalogue; inline objects are walked where they sit.
void CheckReferences(AssetCache::Entry& entry, const std::string& file, const Catalogue& catalogue,
                     std::vector<std::string>& problems) {
    // The entry must be loaded and hold settings; the caller tests both.
    SettingsAsset& asset = *entry.settings;
    CheckAssetReferences(asset, file + ": " + asset.AssetTypeName() + " '" + asset.Key() + "'", catalogue,
                         problems);
    for (const auto& inlined : entry.inlines) {
        CheckAssetReferences(*inlined, file + ": " + inlined->AssetTypeName() + " (inline)", catalogue,
                             problems);
    }
}

}  // namespace

ValidationContext ContentView::For(const SettingsAsset& asset) const {
    for (const Asset& a : _assets) {
        // Matches by address, not key, so an inline object in the view is found as well. An asset
        // that was kept out of the view still gets a context, but without its file name.
        if (a.asset == &asset) {
            return ValidationContext(AssetWhere(asset, a.file), _problems);
        }
    }
    return ValidationContext(asset.AssetTypeName() + " '" + asset.Key() + "'", _problems);
}

void ContentRules::Register(std::string name, Rule rule) {
    RuleTable()[std::move(name)] = rule;
}

void ContentRules::Unregister(std::string_view name) {
    if (auto it = RuleTable().find(name); it != RuleTable().end()) {
        // Erases through the iterator because erasing a map element directly by string_view needs
        // C++23. An unknown name changes nothing.
        RuleTable().erase(it);
    }
}

std::vector<ContentRules::Rule> ContentRules::All() {
    // Returns a copy, so a rule that registers or unregisters others does not disturb the loop
    // that is running them.
    std::vector<Rule> rules;
    for (const auto& [name, rule] : RuleTable()) {
        rules.push_back(rule);
    }
    return rules;
}

std::string ValidationReport::ToString() const {
    std::string text;
    for (const std::string& p : problems) {
        text += p + "\n";
    }
    return text;
}

ValidationReport ContentValidator::ValidateAll() {
    ValidationReport report;
    AssetCache cache(_catalogue, false);
    // Holds a reference to report.problems, so a rule's Fail adds to the same list as the checks
    // here.
    ContentView view(_catalogue, report.problems);
    std::set<std::string> unreadable;  // the lines saying a file cannot be read or parsed
    const bool canBuild = Engine::TryCurrent() != nullptr;
    for (const CatalogueEntry& e : _catalogue.Entries()) {
        std::shared_ptr<AssetCache::Entry> entry = cache.Get(e.key);
        cache.Load(entry);
        ++report.assetsChecked;
        if (entry->state != AssetCache::Entry::State::Loaded) {
            AddLines(report.problems, entry->error);
            continue;
        }
        if (entry->settings != nullptr) {
            const std::string file = e.file + (e.fragment.empty() ? "" : "#" + e.fragment);
            // The count covers the asset and its inline objects together: if it goes from 4 to 5
            // because of one inline object, neither that object nor its owner enters the view.
            // Cross-asset rules can therefore rely on each asset's own rules having passed.
            const size_t before = report.problems.size();
            Check(*entry->settings, file, report.problems);
            for (const auto& inlined : entry->inlines) {
                Check(*inlined, file, report.problems);
            }
            if (report.problems.size() == before) {
                view._assets.push_back({entry->settings, file});
                for (const auto& inlined : entry->inlines) {
                    view._assets.push_back({inlined.get(), file});
                }
            }
        }
        if (e.kind == AssetKind::Level && canBuild) {
            // Building the template can throw; the message becomes problem lines, the layout stays
            // out of the view and the loop goes on.
            try {
                view._layouts.push_back({e.key, e.file, &entry->prefab->Template()});
            } catch (const std::exception& ex) {
                AddLines(report.problems, ex.what());
            }
        }
    }
    // Needs the complete set of failed keys before any filtering, since an asset early in key
    // order may refer to one that fails later.
    std::set<std::string> failedKeys;
    for (const CatalogueEntry& e : _catalogue.Entries()) {
        const std::shared_ptr<AssetCache::Entry> entry = cache.Find(e.key);
        if (!entry || entry->state != AssetCache::Entry::State::Failed) {
            continue;
        }
        failedKeys.insert(e.key);
        if (!e.file.empty()) {
            try {  // parsed already: this only fetches the reason
                // If the file itself is at fault this throws the stored text again, and its lines
                // count as root causes. If the file parsed and only the asset failed, nothing is
                // thrown and just the key is recorded.
                _catalogue.Document(e.file);
            } catch (const ContentError& error) {
                std::vector<std::string> lines;
                AddLines(lines, error.what());
                unreadable.insert(lines.begin(), lines.end());
            }
        }
    }
    for (const SceneEntry& s : _catalogue.Scenes()) {
        if (SceneRegistry::Find(s.builder) == nullptr) {
            report.problems.push_back("manifest.json: scene '" + s.name +
                                      "': no scene builder is registered as '" + s.builder + "'");
        }
    }
    // An empty name means there is no project context, which is allowed.
    if (!_catalogue.ProjectBuilder().empty() && SceneRegistry::Find(_catalogue.ProjectBuilder()) == nullptr) {
        report.problems.push_back("manifest.json: project: no scene builder is registered as '" +
                                  _catalogue.ProjectBuilder() + "'");
    }
    // Runs after the loading loop because a rule may compare assets from anywhere in the
    // catalogue.
    for (ContentRules::Rule rule : ContentRules::All()) {
        rule(view);
    }
    // Comes last so that lines added by the rules are also deduplicated and ordered.
    report.problems = RootCausesFirst(report.problems, unreadable, failedKeys);
    return report;
}

ValidationReport ContentValidator::ValidateAssetReferences() {
    ValidationReport report;
    AssetCache cache(_catalogue, false);
    for (const CatalogueEntry& e : _catalogue.Entries()) {
        if (e.kind != AssetKind::Settings) {
            continue;
        }
        std::shared_ptr<AssetCache::Entry> entry = cache.Get(e.key);
        cache.Load(entry);
        ++report.assetsChecked;
        // An asset that failed to load is passed over without a line here, though it has been
        // counted as checked.
        if (entry->state == AssetCache::Entry::State::Loaded && entry->settings != nullptr) {
            CheckReferences(*entry, e.file + (e.fragment.empty() ? "" : "#" + e.fragment), _catalogue,
                            report.problems);
        }
    }
    // Problems stay in the order found; no root-cause sorting or removal of repeats takes place in
    // this pass.
    return report;
}

}  // namespace engine
