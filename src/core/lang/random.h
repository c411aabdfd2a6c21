#pragma once
// The pseudo-random generator of the random condition and the random brick colour. A seed gives
// the same draws on every platform (the 32-bit Mersenne Twister and a draw of our own).

#include <cstdint>
#include <memory>
#include <random>

namespace zumlo {

class Random {
 public:
  // Seeded from the clock, as the program does at start.
  Random();
  explicit Random(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint32_t SeedValue() const { return seed_; }

  // How often the engine was drawn from, and its state, to be set back to.
  std::uint64_t Draws() const { return draws_; }
  const std::mt19937& Engine() const { return engine_; }
  void SetEngine(const std::mt19937& engine) { engine_ = engine; }

  // A uniformly drawn integer from 0 to n - 1; n must be at least 1.
  std::uint32_t Below(std::uint32_t n);

  // Before the next draw the engine as it stands is copied into `*before`, once; nullptr: no
  // one asks. The step-back log asks for every statement and so copies the engine only for
  // the statements that draw.
  void KeepBeforeNextDraw(std::unique_ptr<std::mt19937>* before) { keepBefore_ = before; }

  // A seed taken from the clock.
  static std::uint32_t ClockSeed();

 private:
  std::mt19937 engine_;
  std::uint32_t seed_ = 0;
  std::uint64_t draws_ = 0;
  std::unique_ptr<std::mt19937>* keepBefore_ = nullptr;
};

}  // namespace zumlo
