// The model reset: the root `g` is made afresh in place, and the model's other process-wide state (the C
// library's generator, the level override folder, the host Java helper class, the social handler) is back
// at its start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bridge/MetaTovak.h"
#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/jni.h"
#include "support/model_fixture.h"

namespace {

class ModelReset : public testing_support::ModelFixture {};

TEST_F(ModelReset, TheRootAndTheModelsProcessStateReturnToTheirStart) {
  std::srand(1);
  const int first_draw = std::rand();
  VRK_CandyManager* const root = g;
  g->level = 7;
  g->last_level_started = 3;
  g->stage = std::make_unique<VRK_CandyStage>("t01");
  g->magic->pub_money1 = 12345;
  g->sound_times["x"] = 1;
  std::srand(99);
  VRK_CandyScreenLoader::of_set_override_folder("/somewhere/else/");
  VRK_of_install_host_java();
  MetaTovak::setOnInvokeGame([](std::int32_t, const std::string&) { return std::string("handled"); });
  ASSERT_NE(VRK_PFJava::of_get_time_seconds(), 0);
  ASSERT_EQ(onInvokeGame(1, ""), "handled");

  VRK_of_reset_model();

  EXPECT_EQ(g, root);
  EXPECT_EQ(pub_game, root);
  const VRK_CandyManager start;
  EXPECT_EQ(g->level, start.level);
  EXPECT_EQ(g->last_level_started, start.last_level_started);
  EXPECT_EQ(g->stage, nullptr);
  ASSERT_NE(g->magic, nullptr);
  EXPECT_EQ(g->magic->pub_money1, start.magic->pub_money1);
  EXPECT_TRUE(g->sound_times.empty());
  EXPECT_EQ(std::rand(), first_draw);
  EXPECT_EQ(VRK_CandyScreenLoader::of_get_override_folder(), VRK_CandyScreenLoader::default_override_folder);
  EXPECT_FALSE(plat::jni::Registry::instance().has(VRK_PFJava::kClassPath, "of_get_current_time_seconds", "()J"));
  EXPECT_EQ(onInvokeGame(1, ""), "");
}

}  // namespace
