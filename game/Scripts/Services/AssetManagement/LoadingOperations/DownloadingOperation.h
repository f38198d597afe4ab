#pragma once
// A loading step that brings remote content up to date: updates the catalogues, measures what the
// content of its label still needs, and downloads it with the progress "<done>Mb/<total>Mb" on the
// loading screen. It never fails its task: a failure is logged as "<failure>. <state> <progress>"
// and ends the step in Failed. With nothing to download it ends Completed after a second.
#include "engine/async/Cancellation.h"
#include "game/Scripts/Services/AssetManagement/Catalogue/IContentCatalogue.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/IDownloadingOperation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fendrel {

class DownloadingOperation : public ILoadingOperation, public IDownloadingOperation {
public:
    explicit DownloadingOperation(IContentCatalogue& catalogue) : _catalogue(catalogue) {}
    ~DownloadingOperation() override { _lifetime.Cancel(); }

    LoadingState State() const override { return _state; }
    float Progress() const override { return _progress; }
    const std::string& Description() const override { return _description; }
    engine::Task<> Load(std::function<void(float)> onProgress) override;

    float DownloadSizeMb() const override { return SizeToMb(_downloadSize); }
    float DownloadedMb() const override { return _downloadedMb; }

    static float SizeToMb(int64_t bytes);
    // The locations of every key of every locator, merged.
    static engine::Task<std::vector<ResourceLocation>> RefreshResourceLocations(
        IContentCatalogue& catalogue, std::vector<ResourceLocator> locators);

protected:
    // The label whose content is downloaded.
    virtual std::string GetAssetLabel() const { return "label"; }

private:
    engine::Task<> UpdateCatalogsAsync();
    engine::Task<> UpdateDownloadSizeAsync();
    engine::Task<> UpdateContentAsync();

    IContentCatalogue& _catalogue;
    LoadingState _state = LoadingState::Initializing;
    float _progress = 0;
    std::string _description;
    std::vector<ResourceLocator> _catalogsLocators;
    int64_t _downloadSize = 0;
    float _downloadedMb = 0;
    // Cancelled when the operation goes: a step still waiting then ends without touching it.
    engine::CancellationTokenSource _lifetime;
};

}  // namespace fendrel
