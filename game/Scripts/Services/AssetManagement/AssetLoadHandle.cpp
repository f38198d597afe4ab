#include "game/Scripts/Services/AssetManagement/AssetLoadHandle.h"

namespace fendrel {

engine::Task<> AssetLoadHandle::WaitForCompletion(std::shared_ptr<AssetLoadHandle> handle,
                                                  engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (handle->IsDone()) {
        co_return;
    }
    if (!token.CanBeCanceled()) {
        engine::Task<> done = handle->_done.GetTask();
        co_await done;
        co_return;
    }
    // Named first: g++ 12 destroys a temporary that owns captures twice inside a co_await expression.
    auto done = engine::Tasks::WaitUntil([handle] { return handle->IsDone(); }, token);
    co_await done;
}

void AssetLoadHandle::Succeed(engine::Prefab* result) {
    if (IsDone()) {
        return;
    }
    _result = result;
    _status = AsyncOperationStatus::Succeeded;
    _done.TrySetResult();
}

void AssetLoadHandle::Fail(std::exception_ptr error) {
    if (IsDone()) {
        return;
    }
    _error = std::move(error);
    _status = AsyncOperationStatus::Failed;
    // The waiters read the failure from the handle; the signal itself carries none.
    _done.TrySetResult();
}

}  // namespace fendrel
