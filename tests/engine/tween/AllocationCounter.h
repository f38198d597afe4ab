#pragma once
// Counts heap allocations made through operator new while a scope is open (this test binary
// replaces the global operator new).
#include <cstddef>

namespace tweentest {

size_t AllocationCount();

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    size_t Count() const;

private:
    size_t _start;
};

}  // namespace tweentest
