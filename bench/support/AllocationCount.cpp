// A file of its own so the compiler never inlines these into the callers,
// where it would pair a new-expression with free() and warn of a mismatch.
#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed: the benchmarks read it on their own thread, between frames.
std::atomic<std::size_t> allocations{0};
} // namespace

std::size_t bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }

// The array and nothrow forms of the standard library forward to this one.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
