/*
 * Checks the preset values of one particle effect, the texture it falls back on, and the course of
 * its burst. The alias gives the engine fixture the name ParticleStarExp, which gtest then uses as
 * the suite name. Effects and pictures meet in the texture cache: an effect takes whatever texture
 * is stored under kTextureKey, and the built-in PNG is decoded into that slot when it is empty.
 * The cache tests therefore depend on what is stored before create() runs.
 */
#include <gtest/gtest.h>

#include "plat/director.h"
#include "plat/image.h"
#include "toolkit/ui/VRK_ParticleStarExp.h"
#include "ui_fixture.h"

namespace {

using ParticleStarExp = UiFixture;

TEST_F(ParticleStarExp, PresetSettings) {
  // Set before create(), since the expected position (160, 60) belongs to this size: 160 is half
  // of 320.
  plat::Director::instance().set_visible_size({320, 480});
  VRK_ParticleStarExp* effect = VRK_ParticleStarExp::create();
  ASSERT_NE(effect, nullptr);
  const plat::ParticleConfig& c = effect->config();
  EXPECT_EQ(c.total, 250);
  EXPECT_DOUBLE_EQ(c.duration, 0.1);
  EXPECT_EQ(c.mode, plat::ParticleConfig::Mode::Gravity);
  EXPECT_EQ(c.gravity, plat::Vec2(0, 0));
  EXPECT_FLOAT_EQ(c.speed, 60);
  EXPECT_FLOAT_EQ(c.speed_var, 20);
  EXPECT_FLOAT_EQ(c.radial_accel, 0);
  EXPECT_FLOAT_EQ(c.radial_accel_var, 0);
  EXPECT_FLOAT_EQ(c.angle, 90);
  EXPECT_FLOAT_EQ(c.angle_var, 10);
  EXPECT_EQ(effect->position(), plat::Vec2(160, 60));
  EXPECT_EQ(c.position_var, plat::Vec2(40, 20));
  EXPECT_FLOAT_EQ(c.life, 3);
  EXPECT_FLOAT_EQ(c.life_var, 0.25f);
  EXPECT_FLOAT_EQ(c.start_size, 54);
  EXPECT_FLOAT_EQ(c.start_size_var, 10);
  EXPECT_FLOAT_EQ(c.end_size, plat::ParticleConfig::kSameAsStart);
  // Total divided by life: 250 / 3 is about 83.33 particles a second.
  EXPECT_NEAR(c.emission_rate, 250.0f / 3, 1e-4);
  EXPECT_EQ(c.start_color, (plat::Color4F{0.76f, 0.25f, 0.12f, 1.0f}));
  EXPECT_EQ(c.start_color_var, (plat::Color4F{0, 0, 0, 0}));
  EXPECT_EQ(c.end_color, (plat::Color4F{0, 0, 0, 1.0f}));
  EXPECT_EQ(c.end_color_var, (plat::Color4F{0, 0, 0, 0}));
  EXPECT_TRUE(c.additive);
}

TEST_F(ParticleStarExp, CountSetsTotalAndEmissionRate) {
  VRK_ParticleStarExp* effect = VRK_ParticleStarExp::createWithTotalParticles(300);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->total_particles(), 300);
  // 300 particles over the preset life of 3 seconds.
  EXPECT_FLOAT_EQ(effect->emission_rate(), 100);
}

TEST_F(ParticleStarExp, FallbackPictureIsDecodedOnceIntoTheCache) {
  // The slot has to be empty at first, or the test would not show that create() fills it.
  ASSERT_EQ(plat::TextureCache::instance().find(VRK_ParticleStarExp::kTextureKey), nullptr);
  VRK_ParticleStarExp* first = VRK_ParticleStarExp::create();
  plat::Texture* cached = plat::TextureCache::instance().find(VRK_ParticleStarExp::kTextureKey);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(first->texture(), cached);
  EXPECT_EQ(cached->width(), 32);
  EXPECT_EQ(cached->height(), 32);
  VRK_ParticleStarExp* second = VRK_ParticleStarExp::create();
  EXPECT_EQ(second->texture(), cached);
}

TEST_F(ParticleStarExp, PictureAlreadyInTheCacheIsUsed) {
  plat::Image box;
  ASSERT_TRUE(box.init_with_data(plat::Files::instance().read_bytes(fixtures() + "pic/box_40x20.png")));
  // Stored before the effect is made; the width of 40 tells this picture from the 32-pixel
  // fallback.
  plat::Texture* cached = plat::TextureCache::instance().add_image(box, VRK_ParticleStarExp::kTextureKey);
  EXPECT_EQ(VRK_ParticleStarExp::create()->texture(), cached);
  EXPECT_EQ(cached->width(), 40);
}

TEST_F(ParticleStarExp, FallbackIsASmallRgbaPng) {
  const auto png = VRK_ParticleStarExp::fallback_png();
  EXPECT_EQ(png.size(), 722u);
  const auto image = plat::decode_image(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 32);
  // Opaque in the middle, clear in the corner.
  EXPECT_GT(image->pixel(16, 16)[3], 200);
  EXPECT_EQ(image->pixel(0, 0)[3], 0);
}

TEST_F(ParticleStarExp, BurstEmitsAndEnds) {
  plat::RefPtr<VRK_ParticleStarExp> effect(VRK_ParticleStarExp::createWithTotalParticles(30));
  // 12 steps of 1/60 s make 0.2 s, past the 0.1 s duration. Emission is over, but particles live
  // at least 2.75 s, so those emitted are still there.
  for (int i = 0; i < 12; ++i) effect->update(1.0f / 60);
  EXPECT_FALSE(effect->active());
  EXPECT_FALSE(effect->particles().empty());
}

}  // namespace
