#include "lang/random.h"

#include <chrono>
#include <limits>

namespace zumlo {

Random::Random() {
  Seed(ClockSeed());
}

std::uint32_t Random::Below(std::uint32_t n) {
  if (n <= 1) return 0;
  if (keepBefore_ != nullptr) [[unlikely]] {
    *keepBefore_ = std::make_unique<std::mt19937>(engine_);
    keepBefore_ = nullptr;
  }
  // Rejection keeps every value equally likely: draws at or above the largest multiple of n
  // are thrown away.
  constexpr std::uint64_t kRange = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  const std::uint64_t limit = kRange - kRange % n;
  std::uint64_t x;
  do {
    x = engine_();
    ++draws_;
  } while (x >= limit);
  return static_cast<std::uint32_t>(x % n);
}

std::uint32_t Random::ClockSeed() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  auto value = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(value ^ (value >> 32));
}

}  // namespace zumlo
