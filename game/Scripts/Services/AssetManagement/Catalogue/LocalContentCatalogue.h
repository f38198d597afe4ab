#pragma once
// The catalogue of content that ships with the application: there is never a newer catalogue and
// never anything to download. Its one locator holds the keys of the content the application opened.
#include "engine/assets/Assets.h"
#include "game/Scripts/Services/AssetManagement/Catalogue/IContentCatalogue.h"

namespace fendrel {

class LocalContentCatalogue final : public IContentCatalogue {
public:
    static constexpr const char* LOCATOR_ID = "local";

    // Without the asset service (or with no content open) the catalogue is empty and fails to start.
    void Construct(engine::Assets* assets) { _assets = assets; }

    engine::Task<> InitializeAsync() override;
    engine::Task<std::vector<std::string>> CheckForCatalogUpdates() override;
    engine::Task<std::vector<ResourceLocator>> UpdateCatalogs(std::vector<std::string> catalogs) override;
    std::vector<ResourceLocator> ResourceLocators() const override;
    engine::Task<std::vector<ResourceLocation>> LoadResourceLocations(std::vector<std::string> keys) override;
    engine::Task<int64_t> GetDownloadSize(std::vector<ResourceLocation> locations) override;
    std::shared_ptr<DownloadHandle> DownloadDependencies(const std::string& label) override;
    void Release(const std::shared_ptr<DownloadHandle>& handle) override;

private:
    const engine::Catalogue* OpenCatalogue() const;

    engine::Assets* _assets = nullptr;
};

}  // namespace fendrel
