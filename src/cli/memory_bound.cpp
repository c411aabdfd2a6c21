#include "memory_bound.h"

#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#define ZUMLO_USABLE_SIZE(p) malloc_usable_size(p)
#elif defined(__APPLE__)
#include <malloc/malloc.h>
#define ZUMLO_USABLE_SIZE(p) malloc_size(p)
#elif defined(_WIN32)
#include <malloc.h>
#define ZUMLO_USABLE_SIZE(p) _msize(p)
#endif

namespace zumlo::cli {

namespace {

// The bytes this thread holds, and its bound (negative: none).
constinit thread_local std::int64_t held = 0;
constinit thread_local std::int64_t bound = -1;

}  // namespace

std::int64_t ThreadHeldBytes() {
  return held;
}

MemoryBound::MemoryBound(std::int64_t bytes) {
  held = 0;
  bound = bytes;
}

MemoryBound::~MemoryBound() {
  bound = -1;
}

#ifdef ZUMLO_USABLE_SIZE

bool MemoryBoundsWork() {
  return true;
}

namespace {

void* Allocate(std::size_t size) noexcept {
  if (bound >= 0 && held + static_cast<std::int64_t>(size) > bound) return nullptr;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p) held += static_cast<std::int64_t>(ZUMLO_USABLE_SIZE(p));
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  held -= static_cast<std::int64_t>(ZUMLO_USABLE_SIZE(p));
  std::free(p);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

}  // namespace zumlo::cli

// Every allocation of zumlo-cli goes through the count (the aligned forms, which nothing here
// uses, keep the library's own).
void* operator new(std::size_t size) {
  return zumlo::cli::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return zumlo::cli::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return zumlo::cli::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return zumlo::cli::Allocate(size);
}
void operator delete(void* p) noexcept {
  zumlo::cli::Release(p);
}
void operator delete[](void* p) noexcept {
  zumlo::cli::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  zumlo::cli::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  zumlo::cli::Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  zumlo::cli::Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  zumlo::cli::Release(p);
}

#else

bool MemoryBoundsWork() {
  return false;
}

}  // namespace zumlo::cli

#endif
