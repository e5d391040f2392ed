// The engine's own seeded random generator (xoshiro128**). Particles and any other engine-side variance
// draw from it, never from the C library's rand(), so an effect cannot move the game's own draw order.
#pragma once

#include <cstdint>

namespace plat {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5eed2d;

  explicit Random(std::uint64_t seed = kDefaultSeed) { reseed(seed); }
  // The engine's shared generator (the director's reset reseeds it with the default seed).
  static Random& engine();

  void reseed(std::uint64_t seed);
  std::uint32_t next_u32();
  // Uniform in [0, 1).
  double next_unit();
  // Uniform in [lo, hi).
  float uniform(float lo, float hi) { return lo + static_cast<float>(next_unit()) * (hi - lo); }
  // Uniform in [-1, 1): the usual variance factor.
  float minus1_1() { return uniform(-1.0f, 1.0f); }
  // Uniform integer in [lo, hi] (hi < lo gives lo).
  int between(int lo, int hi);

 private:
  std::uint32_t s_[4];
};

}  // namespace plat
