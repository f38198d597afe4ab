/*
 * Runs a content download as one loading step: start the catalogue, refresh its locators, turn
 * their keys into locations, measure those, wait a second, then download if the size is above
 * zero. Each stage leaves its result in a member that the next one reads, so the order matters.
 * Failures and cancellations from the stages travel as exceptions up to Load, which turns them
 * into a final state. The operation may be destroyed during any wait, so each coroutine holds its
 * own copy of the lifetime token.
 */
#include "game/Scripts/Services/AssetManagement/LoadingOperations/DownloadingOperation.h"

#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"

#include <cmath>
#include <exception>

namespace fendrel {

// Divides by 2^20 in double and narrows to float last: 1572864 bytes give 1.5.
float DownloadingOperation::SizeToMb(int64_t bytes) {
    return static_cast<float>(std::ldexp(static_cast<double>(bytes), -20));
}

engine::Task<> DownloadingOperation::Load(std::function<void(float)> /*onProgress*/) {
    const engine::CancellationToken alive = _lifetime.Token();
    _description = "Download content...";
    _state = LoadingState::Initializing;
    _progress = 0;
    std::string failure;
    bool canceled = false;
    try {
        engine::Task<> initialize = _catalogue.InitializeAsync();
        co_await initialize;
        alive.ThrowIfCancellationRequested();
        engine::Task<> catalogs = UpdateCatalogsAsync();
        co_await catalogs;
        engine::Task<> size = UpdateDownloadSizeAsync();
        co_await size;
        _progress = 0.5f;
        co_await engine::Tasks::Delay(1000, engine::TimeKind::Unscaled, alive);
        // The size is 0 when no locations were found or nothing is left to fetch; the step then
        // goes straight to Completed.
        if (DownloadSizeMb() > 0) {
            _state = LoadingState::Downloading;
            engine::Task<> content = UpdateContentAsync();
            co_await content;
        }
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    } catch (const std::exception& e) {
        failure = e.what();
        // An empty text would read as success below, so it gets a default.
        if (failure.empty()) {
            failure = "Downloading failed";
        }
    }
    // Must come before any member is touched: once the token is cancelled the operation is gone,
    // and only locals such as this token and the flags may be used.
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    // Cancelled while the operation still exists, so the state can be set; nothing is logged.
    if (canceled) {
        _state = LoadingState::Failed;
        co_return;
    }
    if (!failure.empty()) {
        // Logged before the state changes, so the message names the stage that failed, not Failed.
        engine::Log::Error("{0}. {1} {2}", failure, ToString(_state), _progress);
        _state = LoadingState::Failed;
        co_return;
    }
    _state = LoadingState::Completed;
    _progress = 1;
}

// Each await may outlive the operation: the token is checked before its members are touched again.
engine::Task<> DownloadingOperation::UpdateCatalogsAsync() {
    const engine::CancellationToken alive = _lifetime.Token();
    engine::Task<std::vector<std::string>> check = _catalogue.CheckForCatalogUpdates();
    std::vector<std::string> updates = co_await check;
    alive.ThrowIfCancellationRequested();
    // With no updates the locators already present are used; otherwise those returned by the
    // update replace them.
    if (updates.empty()) {
        _catalogsLocators = _catalogue.ResourceLocators();
        co_return;
    }
    engine::Task<std::vector<ResourceLocator>> update = _catalogue.UpdateCatalogs(std::move(updates));
    std::vector<ResourceLocator> updated = co_await update;
    alive.ThrowIfCancellationRequested();
    _catalogsLocators = std::move(updated);
}

engine::Task<> DownloadingOperation::UpdateDownloadSizeAsync() {
    const engine::CancellationToken alive = _lifetime.Token();
    engine::Task<std::vector<ResourceLocation>> refresh =
        RefreshResourceLocations(_catalogue, _catalogsLocators);
    std::vector<ResourceLocation> locations = co_await refresh;
    alive.ThrowIfCancellationRequested();
    if (locations.empty()) {
        co_return;
    }
    engine::Task<int64_t> measure = _catalogue.GetDownloadSize(std::move(locations));
    const int64_t size = co_await measure;
    alive.ThrowIfCancellationRequested();
    _downloadSize = size;
}

engine::Task<> DownloadingOperation::UpdateContentAsync() {
    const engine::CancellationToken alive = _lifetime.Token();
    // Kept here: the release below may run after this operation is gone.
    IContentCatalogue& catalogue = _catalogue;
    const std::shared_ptr<DownloadHandle> handle = catalogue.DownloadDependencies(GetAssetLabel());
    bool canceled = false;
    try {
        // Polls every 100 ms of unscaled time. The wait comes last in the loop, so a cancellation
        // leaves through the exception before the members are written again. A handle that turns
        // invalid also ends the loop.
        while (!handle->IsDone() && handle->IsValid()) {
            _progress = handle->PercentComplete();
            _downloadedMb = SizeToMb(handle->DownloadedBytes());
            _description = engine::FormatG(_downloadedMb) + "Mb/" + engine::FormatG(DownloadSizeMb()) + "Mb";
            co_await engine::Tasks::Delay(100, engine::TimeKind::Unscaled, alive);
        }
        if (handle->Status() == DownloadStatus::Failed) {
            engine::Log::Error("Error while downloading catalog dependencies");
        }
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    }
    // Released on every way out: a download left valid keeps its content pinned for the run.
    if (handle->IsValid()) {
        catalogue.Release(handle);
    }
    // Rethrown only after the release, so that Load learns of the cancellation and does not report
    // Completed.
    if (canceled) {
        throw engine::OperationCanceled();
    }
}

// Static, with the locators taken by value, so the coroutine does not depend on the operation's
// members while it waits. Keys are joined in locator order with repeats kept; merging is left to
// the catalogue.
engine::Task<std::vector<ResourceLocation>> DownloadingOperation::RefreshResourceLocations(
    IContentCatalogue& catalogue, std::vector<ResourceLocator> locators) {
    std::vector<std::string> keys;
    for (const ResourceLocator& locator : locators) {
        keys.insert(keys.end(), locator.keys.begin(), locator.keys.end());
    }
    engine::Task<std::vector<ResourceLocation>> locations = catalogue.LoadResourceLocations(std::move(keys));
    co_return co_await locations;
}

}  // namespace fendrel
