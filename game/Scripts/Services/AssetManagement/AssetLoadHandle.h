#pragma once
// The catalogue's handle of one load of a template. Every holder of the handle shares the one
// load; it stays loaded until the provider releases it, after which it reads as invalid.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <exception>
#include <memory>
#include <string>

namespace engine {
class Prefab;
}

namespace fendrel {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class AssetLoadHandle {
public:
    explicit AssetLoadHandle(std::string key) : _key(std::move(key)) {}
    AssetLoadHandle(const AssetLoadHandle&) = delete;
    AssetLoadHandle& operator=(const AssetLoadHandle&) = delete;

    const std::string& Key() const { return _key; }
    bool IsDone() const { return _status != AsyncOperationStatus::None; }
    bool IsValid() const { return _valid; }
    AsyncOperationStatus Status() const { return _status; }
    // The loaded template; null unless the load succeeded.
    engine::Prefab* Result() const { return _result; }
    // Why the load failed; null unless it did.
    std::exception_ptr OperationException() const { return _error; }

    // Waits until the load is done; inline when it already is. Cancelling the token ends only the
    // waiting (with OperationCanceled): the load goes on.
    static engine::Task<> WaitForCompletion(std::shared_ptr<AssetLoadHandle> handle,
                                            engine::CancellationToken token = {});

    // For the provider that started the load.
    void Succeed(engine::Prefab* result);
    void Fail(std::exception_ptr error);
    void Invalidate() { _valid = false; }
    // Whether the load holds a reference of the catalogue that its release gives back.
    bool HoldsCatalogueReference() const { return _holdsReference; }
    void SetHoldsCatalogueReference(bool holds) { _holdsReference = holds; }

private:
    std::string _key;
    AsyncOperationStatus _status = AsyncOperationStatus::None;
    engine::Prefab* _result = nullptr;
    std::exception_ptr _error;
    bool _valid = true;
    bool _holdsReference = false;
    engine::TaskCompletionSource<> _done;
};

}  // namespace fendrel
