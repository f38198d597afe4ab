#include "engine/assets/ContentValidator.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetReferenceCheck.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"

#include <sstream>

namespace engine {

namespace {

void AddLines(std::vector<std::string>& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
}

void Check(const SettingsAsset& asset, const std::string& file, std::vector<std::string>& problems) {
    ValidationContext context(file + ": " + asset.AssetTypeName() + " '" + asset.Key() + "'", problems);
    asset.Validate(context);
}

// Asset references name templates of the catalogue; inline objects are walked where they sit.
void CheckReferences(AssetCache::Entry& entry, const std::string& file, const Catalogue& catalogue,
                     std::vector<std::string>& problems) {
    SettingsAsset& asset = *entry.settings;
    CheckAssetReferences(asset, file + ": " + asset.AssetTypeName() + " '" + asset.Key() + "'", catalogue,
                         problems);
    for (const auto& inlined : entry.inlines) {
        CheckAssetReferences(*inlined, file + ": " + inlined->AssetTypeName() + " (inline)", catalogue,
                             problems);
    }
}

}  // namespace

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
            Check(*entry->settings, file, report.problems);
            for (const auto& inlined : entry->inlines) {
                Check(*inlined, file, report.problems);
            }
        }
        if (e.kind == AssetKind::Level && canBuild) {
            try {
                entry->prefab->Template();
            } catch (const std::exception& ex) {
                AddLines(report.problems, ex.what());
            }
        }
    }
    for (const SceneEntry& s : _catalogue.Scenes()) {
        if (SceneRegistry::Find(s.builder) == nullptr) {
            report.problems.push_back("manifest.json: scene '" + s.name +
                                      "': no scene builder is registered as '" + s.builder + "'");
        }
    }
    if (!_catalogue.ProjectBuilder().empty() && SceneRegistry::Find(_catalogue.ProjectBuilder()) == nullptr) {
        report.problems.push_back("manifest.json: project: no scene builder is registered as '" +
                                  _catalogue.ProjectBuilder() + "'");
    }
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
        if (entry->state == AssetCache::Entry::State::Loaded && entry->settings != nullptr) {
            CheckReferences(*entry, e.file + (e.fragment.empty() ? "" : "#" + e.fragment), _catalogue,
                            report.problems);
        }
    }
    return report;
}

}  // namespace engine
