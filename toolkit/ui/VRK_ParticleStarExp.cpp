/*
 * Sets up a particle burst by running the base class's set-up and then overwriting its emitter
 * settings. init() only forwards the default count to init_with_total(), which makes all the
 * settings. The picture is looked up in the texture cache and decoded from the embedded PNG on a
 * miss, so later effects can share it.
 */
#include "toolkit/ui/VRK_ParticleStarExp.h"

#include <new>

#include "plat/director.h"
#include "plat/image.h"
#include "plat/texture.h"

namespace {

constexpr std::uint8_t kFallbackPng[] = {
#include "toolkit/ui/particle_explode_png.inc"
};

// The cached particle picture; the fallback picture is decoded into the cache the first time.
plat::Texture* particle_texture() {
  plat::TextureCache& cache = plat::TextureCache::instance();
  if (plat::Texture* cached = cache.find(VRK_ParticleStarExp::kTextureKey)) return cached;
  plat::Image image;
  if (!image.init_with_data(VRK_ParticleStarExp::fallback_png())) return nullptr;
  return cache.add_image(image, VRK_ParticleStarExp::kTextureKey);
}

}  // namespace

std::span<const std::uint8_t> VRK_ParticleStarExp::fallback_png() { return kFallbackPng; }

VRK_ParticleStarExp* VRK_ParticleStarExp::create() { return plat::create<VRK_ParticleStarExp>(); }

VRK_ParticleStarExp* VRK_ParticleStarExp::createWithTotalParticles(int count) {
  auto* effect = new (std::nothrow) VRK_ParticleStarExp();
  if (!effect) return nullptr;
  if (!effect->init_with_total(count)) {
    // The effect is not yet handed to reference counting here, so it has to be deleted directly.
    delete effect;
    return nullptr;
  }
  effect->autorelease();
  return effect;
}

bool VRK_ParticleStarExp::init() { return init_with_total(kDefaultParticles); }

bool VRK_ParticleStarExp::init_with_total(int count) {
  // This has to come first, as the emission rate below is computed from the particle total.
  if (!ParticleSystem::init_with_total(count)) return false;
  plat::ParticleConfig& c = config();
  c.duration = 0.1;
  c.mode = plat::ParticleConfig::Mode::Gravity;
  c.gravity = {0, 0};
  c.speed = 60;
  c.speed_var = 20;
  c.radial_accel = 0;
  c.radial_accel_var = 0;
  c.angle = 90;
  c.angle_var = 10;
  set_position(plat::Director::instance().window_size().width / 2, 60);
  c.position_var = {40, 20};
  c.life = 3;
  c.life_var = 0.25f;
  c.start_size = 54;
  c.start_size_var = 10;
  c.end_size = plat::ParticleConfig::kSameAsStart;
  // The total is spread over the life of 3: 250 particles give a rate of about 83.
  c.emission_rate = static_cast<float>(total_particles()) / 3;
  c.start_color = {0.76f, 0.25f, 0.12f, 1.0f};
  c.start_color_var = {0, 0, 0, 0};
  c.end_color = {0, 0, 0, 1.0f};
  c.end_color_var = {0, 0, 0, 0};
  c.additive = true;
  // A missing picture does not make the set-up fail.
  if (plat::Texture* texture = particle_texture()) set_texture(texture);
  return true;
}
