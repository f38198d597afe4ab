#pragma once
// NativeArray<T>: a fixed-length buffer allocated once (zero-filled) and released explicitly with
// Dispose(), for data that jobs read and write. Move-only. Destroying one that was not disposed
// frees it too, with a warning: the owner forgot its release step. Never dispose a buffer that a
// running job uses: complete the job first.
#include "engine/core/Log.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

template <class T>
class NativeArray {
public:
    NativeArray() = default;
    explicit NativeArray(int length) {
        if (length < 0) {
            Log::Error("NativeArray: length {} is negative; the array is left empty", length);
            return;
        }
        _data = std::make_unique<T[]>(static_cast<size_t>(length));
        _length = length;
    }
    ~NativeArray() {
        if (_data) {
            Log::Warning("NativeArray of {} elements destroyed without Dispose()", _length);
        }
    }
    NativeArray(NativeArray&& other) noexcept
        : _data(std::move(other._data)), _length(std::exchange(other._length, 0)) {}
    NativeArray& operator=(NativeArray&& other) noexcept {
        if (this != &other) {
            _data = std::move(other._data);
            _length = std::exchange(other._length, 0);
        }
        return *this;
    }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;

    void Dispose() {
        _data.reset();
        _length = 0;
    }
    bool IsCreated() const { return _data != nullptr; }
    int Length() const { return _length; }

    T& operator[](int i) { return _data[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return _data[static_cast<size_t>(i)]; }
    T* Data() { return _data.get(); }
    const T* Data() const { return _data.get(); }
    T* begin() { return _data.get(); }
    T* end() { return _data.get() + _length; }
    const T* begin() const { return _data.get(); }
    const T* end() const { return _data.get() + _length; }

private:
    std::unique_ptr<T[]> _data;
    int _length = 0;
};

}  // namespace engine
