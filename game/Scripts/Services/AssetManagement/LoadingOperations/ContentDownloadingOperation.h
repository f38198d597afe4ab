#pragma once
#include "game/Scripts/Services/AssetManagement/LoadingOperations/DownloadingOperation.h"

namespace fendrel {

// The content download of the "remote" label.
class ContentDownloadingOperation final : public DownloadingOperation {
public:
    using DownloadingOperation::DownloadingOperation;

protected:
    std::string GetAssetLabel() const override { return "remote"; }
};

}  // namespace fendrel
