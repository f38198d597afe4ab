#pragma once

namespace fendrel {

// What a content download has to fetch and has fetched, in MiB.
class IDownloadingOperation {
public:
    virtual ~IDownloadingOperation() = default;
    virtual float DownloadSizeMb() const = 0;
    virtual float DownloadedMb() const = 0;
};

}  // namespace fendrel
