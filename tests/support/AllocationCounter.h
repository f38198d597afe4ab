#pragma once
// Counts heap allocations made through the global operator new, which this library replaces for
// the whole binary that links it (tests and benchmarks of the no-allocation rules).
namespace testsupport {

long long AllocationCount();

// The allocations made while the scope is open.
class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    long long Count() const;

private:
    long long _start;
};

}  // namespace testsupport
