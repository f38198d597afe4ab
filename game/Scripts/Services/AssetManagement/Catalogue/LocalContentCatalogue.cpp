/*
 * Answers catalogue queries from the content the engine's asset service has open, looking it up
 * afresh on each call and keeping no copy. Start-up fails when nothing is open, while the key and
 * location queries then just give empty results. Updates and downloads are answered at once as
 * already done, so a caller written for remote content runs through unchanged.
 */
#include "game/Scripts/Services/AssetManagement/Catalogue/LocalContentCatalogue.h"

#include "engine/assets/Assets.h"

#include <algorithm>

namespace fendrel {

const engine::Catalogue* LocalContentCatalogue::OpenCatalogue() const {
    return _assets != nullptr && _assets->IsOpen() ? &_assets->GetCatalogue() : nullptr;
}

// The co_return makes this a coroutine, so the throw fails the returned task instead of escaping
// from the call itself.
engine::Task<> LocalContentCatalogue::InitializeAsync() {
    if (OpenCatalogue() == nullptr) {
        throw engine::AssetError("No content is open");
    }
    co_return;
}

engine::Task<std::vector<std::string>> LocalContentCatalogue::CheckForCatalogUpdates() {
    co_return std::vector<std::string>{};
}

// Calls the member function of that name: the catalogues passed in are ignored and the current
// locator comes back.
engine::Task<std::vector<ResourceLocator>> LocalContentCatalogue::UpdateCatalogs(std::vector<std::string>) {
    co_return ResourceLocators();
}

std::vector<ResourceLocator> LocalContentCatalogue::ResourceLocators() const {
    ResourceLocator locator{LOCATOR_ID, {}};
    if (const engine::Catalogue* catalogue = OpenCatalogue()) {
        for (const engine::CatalogueEntry& entry : catalogue->Entries()) {
            locator.keys.push_back(entry.key);
        }
    }
    return {locator};
}

engine::Task<std::vector<ResourceLocation>> LocalContentCatalogue::LoadResourceLocations(
    std::vector<std::string> keys) {
    std::vector<ResourceLocation> locations;
    const engine::Catalogue* catalogue = OpenCatalogue();
    for (const std::string& key : keys) {
        const engine::CatalogueEntry* entry = catalogue != nullptr ? catalogue->Find(key) : nullptr;
        // An unknown key is skipped, not an error: keys a, x, a with only a known give one
        // location.
        if (entry == nullptr) {
            continue;
        }
        const std::string where = entry->file.empty() ? entry->builder : entry->file;
        const bool known = std::any_of(locations.begin(), locations.end(),
                                       [&](const ResourceLocation& l) { return l.key == key; });
        if (!known) {
            locations.push_back({key, where});
        }
    }
    co_return locations;
}

engine::Task<int64_t> LocalContentCatalogue::GetDownloadSize(std::vector<ResourceLocation>) {
    // Everything is on the device already.
    co_return int64_t{0};
}

std::shared_ptr<DownloadHandle> LocalContentCatalogue::DownloadDependencies(const std::string&) {
    auto handle = std::make_shared<DownloadHandle>();
    // Finished before it is returned, so a caller polling IsDone never waits.
    handle->SetProgress(1, 0);
    handle->Finish(DownloadStatus::Succeeded);
    return handle;
}

void LocalContentCatalogue::Release(const std::shared_ptr<DownloadHandle>& handle) {
    if (handle != nullptr) {
        handle->Invalidate();
    }
}

}  // namespace fendrel
