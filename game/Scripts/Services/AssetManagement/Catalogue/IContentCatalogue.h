#pragma once
// The remote side of the asset catalogue: whether newer catalogues exist, what the content of a
// label still needs to download, and the download itself.
#include "engine/async/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fendrel {

// One catalogue of keys.
struct ResourceLocator {
    std::string locatorId;
    std::vector<std::string> keys;
};

// Where one asset of a key is stored.
struct ResourceLocation {
    std::string key;
    std::string internalId;
};

enum class DownloadStatus { None, Succeeded, Failed };

// A running download of a label's content. The catalogue writes it; it stays valid until released.
class DownloadHandle {
public:
    virtual ~DownloadHandle() = default;
    virtual bool IsDone() const { return _status != DownloadStatus::None; }
    virtual bool IsValid() const { return _valid; }
    virtual DownloadStatus Status() const { return _status; }
    // 0 to 1.
    virtual float PercentComplete() const { return _percentComplete; }
    virtual int64_t DownloadedBytes() const { return _downloadedBytes; }

    void SetProgress(float percentComplete, int64_t downloadedBytes) {
        _percentComplete = percentComplete;
        _downloadedBytes = downloadedBytes;
    }
    void Finish(DownloadStatus status) { _status = status; }
    void Invalidate() { _valid = false; }

private:
    DownloadStatus _status = DownloadStatus::None;
    bool _valid = true;
    float _percentComplete = 0;
    int64_t _downloadedBytes = 0;
};

class IContentCatalogue {
public:
    virtual ~IContentCatalogue() = default;
    // Every call below fails its task (or throws) when the catalogue cannot answer.
    virtual engine::Task<> InitializeAsync() = 0;
    // The ids of the catalogues that have updates.
    virtual engine::Task<std::vector<std::string>> CheckForCatalogUpdates() = 0;
    // Updates those catalogues; their locators after the update.
    virtual engine::Task<std::vector<ResourceLocator>> UpdateCatalogs(std::vector<std::string> catalogs) = 0;
    virtual std::vector<ResourceLocator> ResourceLocators() const = 0;
    // The locations of every key, merged (a location of several keys appears once).
    virtual engine::Task<std::vector<ResourceLocation>> LoadResourceLocations(
        std::vector<std::string> keys) = 0;
    // Bytes still to download for the locations.
    virtual engine::Task<int64_t> GetDownloadSize(std::vector<ResourceLocation> locations) = 0;
    // Starts downloading the content of a label; the handle is the caller's to release.
    virtual std::shared_ptr<DownloadHandle> DownloadDependencies(const std::string& label) = 0;
    virtual void Release(const std::shared_ptr<DownloadHandle>& handle) = 0;
};

}  // namespace fendrel
