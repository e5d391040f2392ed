// The fixture of the scene and dialog tests: one cycle of tear-down and set-up leaves the engine, the
// services and the model root as a fresh process has them, whatever the test did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plat/audio.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "plat/texture.h"
#include "support/game_fixture.h"

namespace {

class GameFixtureCycle : public testing_support::GameFixture {};

TEST_F(GameFixtureCycle, TearDownThenSetUpStartsOverEverywhere) {
  const std::string first_writable = writable_;
  run_empty_scene();
  plat::TextureCache::instance().get("no/such.png");  // kept as a placeholder
  ASSERT_NE(plat::TextureCache::instance().find(plat::Files::instance().full_path("no/such.png")), nullptr);
  plat::Audio::instance().play_music("m.ogg", true);
  plat::jni::Registry::instance().add_long("a/B", "n", 1);
  g->level = 9;
  g->stage = std::make_unique<VRK_CandyStage>("t01");

  TearDown();
  SetUp();

  EXPECT_NE(writable_, first_writable);
  EXPECT_EQ(plat::Files::instance().writable_path(), writable_);
  EXPECT_TRUE(plat::Files::instance().list_writable().empty());
  EXPECT_EQ(plat::Director::instance().scene_count(), 0u);
  EXPECT_EQ(plat::TextureCache::instance().find(plat::Files::instance().full_path("no/such.png")), nullptr);
  EXPECT_FALSE(plat::Audio::instance().music_playing());
  EXPECT_FALSE(plat::jni::Registry::instance().has("a/B", "n", "()J"));
  EXPECT_EQ(g->level, 0);
  EXPECT_EQ(g->stage, nullptr);
}

}  // namespace
