#pragma once
// Heap allocations made by the process so far, counted by the replaceable
// global operator new (AllocationCount.cpp). SDL's own mallocs are not seen.
#include <cstddef>

namespace bench {
std::size_t allocationCount();
} // namespace bench
