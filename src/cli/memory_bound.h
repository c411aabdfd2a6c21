#pragma once
// A bound on the memory one thread holds, so that one pupil's grading cannot take the memory the
// others need: zumlo-cli counts every allocation of the program against the thread that makes it
// (and every release against the thread that makes that), and an allocation that would take a
// thread with a bound beyond it fails with std::bad_alloc. Where the C library cannot tell an
// allocation's size, nothing is counted and no bound holds (MemoryBoundsWork is false).

#include <cstddef>
#include <cstdint>

namespace zumlo::cli {

// True when the bound is kept on this platform.
bool MemoryBoundsWork();

// The bytes this thread holds, counted from the last MemoryBound made on it (or from its start).
std::int64_t ThreadHeldBytes();

// While it lives, this thread may hold at most `bytes` more than when it was made.
class MemoryBound {
 public:
  explicit MemoryBound(std::int64_t bytes);
  MemoryBound(const MemoryBound&) = delete;
  MemoryBound& operator=(const MemoryBound&) = delete;
  ~MemoryBound();
};

}  // namespace zumlo::cli
