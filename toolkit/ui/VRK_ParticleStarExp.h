// VRK_ParticleStarExp: a ready-made short burst of warm, additive particles rising from near the bottom
// centre of the window. It only fills in the emitter settings of a quad particle system.
#pragma once

#include <cstdint>
#include <span>

#include "plat/particle_system.h"

class VRK_ParticleStarExp : public plat::ParticleSystem {
 public:
  static constexpr int kDefaultParticles = 250;
  // The texture cache key of the particle picture.
  static constexpr const char* kTextureKey = "pic/particle_explode1.png";

  // An effect of 250 particles, handed to reference counting; null when the set-up fails.
  static VRK_ParticleStarExp* create();
  static VRK_ParticleStarExp* createWithTotalParticles(int count);

  // The set-up with 250 particles.
  bool init() override;
  // The quad particle set-up for `count`, then the burst's settings; false only when the former fails.
  bool init_with_total(int count) override;

  // The picture used when the cache holds none under kTextureKey: a 32 x 32 RGBA PNG.
  static std::span<const std::uint8_t> fallback_png();
};
