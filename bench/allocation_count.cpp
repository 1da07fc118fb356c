// Counts the allocations the benchmarks make: every operator new of the program goes through
// here (a replacement of the global one), so a benchmark can report how many a frame makes.

#include "allocation_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both helpers below add to this one counter and take memory from the C heap; the deletes only
// free, so it tells allocations made, not blocks still live.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  // Relaxed order is enough: no increment is lost between threads, and no other data depends on
  // the count.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for running out of memory, so an empty request
  // takes one byte.
  if (void* at = std::malloc(size ? size : 1)) return at;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = std::size_t(alignment);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
  // aligned to 64 become 128.
  if (void* at = std::aligned_alloc(align, (size + align - 1) / align * align)) return at;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* at) noexcept {
  std::free(at);
}
void operator delete[](void* at) noexcept {
  std::free(at);
}
void operator delete(void* at, std::size_t) noexcept {
  std::free(at);
}
void operator delete[](void* at, std::size_t) noexcept {
  std::free(at);
}
// Memory from aligned_alloc goes back through plain free, so the alignment is not needed here.
void operator delete(void* at, std::align_val_t) noexcept {
  std::free(at);
}
void operator delete[](void* at, std::align_val_t) noexcept {
  std::free(at);
}
void operator delete(void* at, std::size_t, std::align_val_t) noexcept {
  std::free(at);
}
void operator delete[](void* at, std::size_t, std::align_val_t) noexcept {
  std::free(at);
}
