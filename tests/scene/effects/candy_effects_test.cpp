// Effects played on the candy sprites the board view made: the glow of a new special piece and the power
// collect, the touch light, the flashing timer, the refused swap, the chocolate and bug looks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects_fixture.h"
#include "plat/clipping_node.h"
#include "scene/VRK_SpriteCandy.h"

namespace {

using Strings = std::vector<std::string>;

// Gives the tests one five-row board whose middle row holds a cell of each kind they need, and
// quick access to the sprites on it. Row 2 is the middle one, so it is the same row counted from
// the top or the bottom.
class CandyEffects : public effects_test::EffectsFixture {
 protected:
  // Row 2 from the left: a candy, a timer candy, a locked candy, a stone, an empty cell, a chocolate.
  VRK_EffectGame& board() {
    return effects_on(
        "0 1 2 3 0 1\n"
        "1 2 3 0 1 2\n"
        "2 3T4 1L1 X2 . C\n"
        "3 0 1 2 3 0\n"
        "0 1 2 3 0 1\n");
  }
  // Reads the panel's grid without a range check, so row and column have to lie on the board.
  VRK_SpriteCandy* candy(int row, int col) const { return panel->sp_candy[row][col]; }
};

TEST_F(CandyEffects, APowerCollectGlowsItsCellTenTimesOverOnePointEightSeconds) {
  VRK_EffectGame& fx = board();
  VRK_SpriteCandy* sprite = candy(2, 0);
  ASSERT_NE(sprite, nullptr);
  fx.of_play_power_collect(2, 0);
  EXPECT_EQ(particles(), Strings{"particle/particle_power_collect.plist:particle_collect.png"});
  EXPECT_EQ(sounds(), Strings{"music/sound_power_collect.ogg"});
  // Each glow adds its movie to the candy: note the frames at which a new one appears.
  std::vector<plat::RefPtr<plat::Node>> seen;
  std::vector<int> glow_frames;
  // Runs past frame 108 on purpose: an eleventh glow would be due at frame 120 and would show up
  // in the list.
  for (int frame = 1; frame <= 130; ++frame) {
    harness.step_frames(1);
    for (plat::Node* child : sprite->children()) {
      if (child->name() != "node_effect") continue;
      bool known = false;
      for (const auto& s : seen) known = known || s.get() == child;
      if (!known) {
        // Holding a reference keeps a removed movie alive, so its address cannot be reused by a
        // later one, which would then pass for already seen.
        seen.emplace_back(child);
        glow_frames.push_back(frame);
      }
    }
  }
  EXPECT_EQ(glow_frames, (std::vector<int>{1, 12, 24, 36, 48, 60, 72, 84, 96, 108}));
}

TEST_F(CandyEffects, TheGlowPopsTheCandyFromAFifthToItsScaleWithItsLightAndMovie) {
  VRK_EffectGame& fx = board();
  VRK_SpriteCandy* sprite = candy(2, 0);
  const float s = panel->symbol_scale_x;
  fx.of_play_movie_tool_create(2, 0);
  // Checked before any frame has run: the call itself shrinks the candy. With a scale of 0.5 it
  // goes to 0.1, to 0.6 after six frames and back to 0.5 after twelve.
  EXPECT_FLOAT_EQ(sprite->scale_x(), 0.2f * s);
  Strings kinds;
  for (plat::Node* child : sprite->children()) {
    // The depth of 9 picks out what the glow added from the candy's other children; the order
    // shows the light was added before the movie.
    if (child->local_z() == 9) kinds.push_back(child->kind());
  }
  EXPECT_EQ(kinds, (Strings{"ParticleSystem", "Node"}));
  harness.step_frames(6);
  EXPECT_NEAR(sprite->scale_x(), 1.2f * s, 1e-4);
  harness.step_frames(6);
  EXPECT_NEAR(sprite->scale_x(), s, 1e-4);
  // No candy, or off the board: nothing.
  fx.of_play_movie_tool_create(2, 4);
  // Row 9 is beyond the five rows, so this would read outside the board if the range were not
  // checked first.
  fx.of_play_movie_tool_create(9, 0);
}

// Refused cells answer null and the timer candy gets a light, so a timer does not stop a candy
// from moving while a lock does.
TEST_F(CandyEffects, TheTouchLightTakesTheCandysShapeOnlyWhereACandyCanMove) {
  VRK_EffectGame& fx = board();
  EXPECT_EQ(fx.of_play_touch_light_clipping(-1, 0), nullptr);
  EXPECT_EQ(fx.of_play_touch_light_clipping(2, 2), nullptr) << "locked";
  EXPECT_EQ(fx.of_play_touch_light_clipping(2, 3), nullptr) << "stone";
  EXPECT_EQ(fx.of_play_touch_light_clipping(2, 4), nullptr) << "empty";
  plat::ClippingNode* light = fx.of_play_touch_light_clipping(2, 1);
  ASSERT_NE(light, nullptr);
  VRK_SpriteCandy* sprite = candy(2, 1);
  // The light hangs in the effect layer, not on the candy, so it has to copy the candy's position,
  // scale and size to cover it.
  EXPECT_EQ(light->parent(), panel->layer_effect_high);
  EXPECT_EQ(light->local_z(), 0);
  EXPECT_EQ(light->position(), sprite->position());
  EXPECT_FLOAT_EQ(light->scale_x(), sprite->scale_x());
  EXPECT_EQ(light->content_size().width, sprite->content_size().width);
  EXPECT_FLOAT_EQ(light->alpha_threshold(), 0.6f);
  EXPECT_FALSE(light->inverted());
  ASSERT_NE(light->stencil(), nullptr);
  // The stencil shows the same frame as the candy, which gives the white picture below the candy's
  // outline.
  EXPECT_EQ(light->stencil()->as<plat::Sprite>()->frame_name(), sprite->frame_name);
  ASSERT_EQ(light->children().size(), 1u);
  EXPECT_EQ(light->children()[0]->as<plat::Sprite>()->file(), "pic/white_rect_light.png");
  EXPECT_EQ(light->children()[0]->local_z(), 1);
}

TEST_F(CandyEffects, ATimerFlashesOverItsNumberUntilTheCallerRemovesIt) {
  VRK_EffectGame& fx = board();
  EXPECT_EQ(fx.of_play_movie_bomb_timer_exp(2, 4), nullptr) << "no candy on the cell";
  plat::Node* flash = fx.of_play_movie_bomb_timer_exp(2, 1);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->parent(), panel->layer_effect_high);
  // The number's place is given in the candy's own space. The flash lives in another layer, so the
  // point goes through world space, which takes the candy's scale and position into account.
  const plat::Vec2 number = panel->layer_effect_high->to_node(candy(2, 1)->to_world({92, 36}));
  EXPECT_NEAR(flash->position().x, number.x, 1e-3);
  EXPECT_NEAR(flash->position().y, number.y, 1e-3);
  harness.step_frames(3);
  // The scale swings between 1 and 2, three frames each way: 2 at frame 3, 1 at frame 6, 2 again
  // at frame 9. The third check proves that it repeats.
  EXPECT_NEAR(flash->scale(), 2, 1e-3);
  harness.step_frames(3);
  EXPECT_FLOAT_EQ(flash->scale(), 1);
  harness.step_frames(3);
  EXPECT_NEAR(flash->scale(), 2, 1e-3);
  // Off the board the flash sits on the cell centre.
  plat::Node* off = fx.of_play_movie_bomb_timer_exp(-1, 2);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->position(), panel->cell_centre(-1, 2));
}

TEST_F(CandyEffects, ARefusedSwapSendsBothCandiesToEachOthersPlaceAndBack) {
  VRK_EffectGame& fx = board();
  // Taken before the swap, so the checks below follow the two sprites wherever they move.
  VRK_SpriteCandy* a = candy(1, 0);
  VRK_SpriteCandy* b = candy(1, 1);
  fx.of_play_exchange_without_do({1, 0}, {1, 1});
  // Both candies are marked as moving from the call until they are home again, nine frames out and
  // nine back.
  EXPECT_TRUE(a->downing && b->downing);
  EXPECT_EQ(sounds(), Strings{"music/sound_no_swap.ogg"});
  harness.step_frames(9);
  EXPECT_EQ(a->position(), panel->cell_centre(1, 1));
  EXPECT_EQ(b->position(), panel->cell_centre(1, 0));
  harness.step_frames(9);
  EXPECT_EQ(a->position(), panel->cell_centre(1, 0));
  EXPECT_EQ(b->position(), panel->cell_centre(1, 1));
  EXPECT_FALSE(a->downing || b->downing || a->downing_2 || b->downing_2);
  // With a cell without a candy, nothing moves and nothing sounds.
  fx.of_play_exchange_without_do({1, 0}, {2, 4});
  EXPECT_FALSE(a->downing);
  // The sounds add up over the test, so a count still at 1 means that the second call played none.
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(CandyEffects, ChocolateAndBugLooksPlayOnTheirCandy) {
  VRK_EffectGame& fx = board();
  // Without a sprite both calls have to return quietly; the count below starts after them.
  fx.of_play_chocolate_create(nullptr, 1);
  fx.of_play_bug_create(nullptr);
  VRK_SpriteCandy* sprite = candy(3, 0);
  // The candy may have children already, so the new looks are found by position after these, in
  // the order of the two calls.
  const std::size_t before = sprite->children().size();
  fx.of_play_chocolate_create(sprite, 2);
  fx.of_play_bug_create(sprite);
  ASSERT_EQ(sprite->children().size(), before + 2);
  plat::Node* chocolate = sprite->children()[before];
  plat::Node* bug = sprite->children()[before + 1];
  EXPECT_EQ(chocolate->name(), "node_bingdu");
  EXPECT_EQ(bug->name(), "node_bug");
  EXPECT_EQ(chocolate->position(), (plat::Vec2{64, 64}));
  EXPECT_EQ(bug->running_action_count(), 1u);
  // The looks stay after their timeline played once.
  harness.advance(5);
  EXPECT_EQ(chocolate->parent(), sprite);
  EXPECT_EQ(bug->parent(), sprite);
}

}  // namespace
