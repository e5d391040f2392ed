/*
 * Produces pseudo-random numbers from four 32-bit words of state, using the xoshiro128** step
 * seeded through splitmix64. Equal seeds therefore give equal sequences.
 */
#include "plat/random.h"

namespace plat {

namespace {
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

Random& Random::engine() {
  static Random shared;
  return shared;
}

void Random::reseed(std::uint64_t seed) {
  const std::uint64_t a = splitmix(seed);
  const std::uint64_t b = splitmix(seed);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next_u32() {
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // Both result and t need s_[1] as it was before the updates below.
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

double Random::next_unit() { return static_cast<double>(next_u32()) / 4294967296.0; }

int Random::between(int lo, int hi) {
  if (hi <= lo) return lo;
  // Both ends are included, and 64-bit arithmetic keeps the full int range from overflowing. For 1
  // to 6 the span is 6, so a draw of 13 gives 1 + 1 = 2.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return static_cast<int>(lo + static_cast<std::int64_t>(next_u32() % span));
}

}  // namespace plat
