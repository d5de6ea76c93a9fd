// Replaces the global allocation functions so that benchmarks can count heap allocations on the frame path.
#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocCounter.h"

namespace {

// Every operator new below goes through allocate, which adds to one process-wide counter while the
// flag is set and then takes memory from the C heap; every operator delete hands it back with
// free. The count only grows, so callers read it before and after an armed stretch and subtract.
// All threads share both variables.
std::atomic<bool> armed{false};
std::atomic<std::size_t> allocs{0};

// Kept out of line so that `break countAllocation` in a debugger stops at every counted allocation.
[[gnu::noinline]] void countAllocation() { allocs.fetch_add(1, std::memory_order_relaxed); }

void* allocate(std::size_t size, std::size_t align) noexcept {
  // Counting comes before the allocation, so a request that then fails is counted too.
  if (armed.load(std::memory_order_relaxed)) countAllocation();
  // malloc(0) may return null, which allocateOrThrow would take for exhausted memory.
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
  // aligned to 64 become 163 / 64 * 64 = 128.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* allocateOrThrow(std::size_t size, std::size_t align) {
  void* p = allocate(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

namespace dtd::bench {

void armAllocCounter(bool on) { armed.store(on, std::memory_order_relaxed); }
std::size_t countedAllocs() { return allocs.load(std::memory_order_relaxed); }

}  // namespace dtd::bench

void* operator new(std::size_t n) { return allocateOrThrow(n, kPlain); }
void* operator new[](std::size_t n) { return allocateOrThrow(n, kPlain); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
// The nothrow forms call allocate directly, so failure reaches the caller as null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, kPlain); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, kPlain); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}

// free takes blocks from both malloc and aligned_alloc, and null, so the size and alignment
// arguments go unused. Another source of memory in allocate would need matching changes here.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
