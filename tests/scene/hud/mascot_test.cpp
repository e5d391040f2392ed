// The mascot: every reaction ends in the state loop (the panic loop at 3 moves or fewer, or 10 seconds or
// fewer on a timed level); after the win only the losses change it.
#include "hud_fixture.h"
#include "plat/skeleton.h"
#include "scene/VRK_SpriteCandy.h"

namespace {

using hud_test::HudFixture;

class Mascot : public HudFixture {
 protected:
  void open(std::int64_t moves, std::int64_t seconds) {
    level({{"target_s0", 5}}, moves >= 1 ? 20 : 0, seconds);
    g->moves_left = moves;
    board(view_test::plain_board(6, 6));
    open_up();
    ASSERT_NE(up->girl, nullptr);
  }
  // The animations the reaction leaves on track 0: the current one then the queue's length.
  std::string now() const { return up->girl->current_animation(0); }
  std::size_t queued() const { return up->girl->queued(0); }
};

TEST_F(Mascot, StartsIdleWithMixesBetweenItsAnimations) {
  open(20, 0);
  EXPECT_EQ(now(), VRK_PanelUp::kIdle);
  EXPECT_FLOAT_EQ(up->girl->mix(VRK_PanelUp::kIdle, VRK_PanelUp::kPanic2), 0.1f);
  EXPECT_FLOAT_EQ(up->girl->mix(VRK_PanelUp::kFail2, VRK_PanelUp::kFail2), 0.1f);
}

TEST_F(Mascot, ReactionsEndInThePanicLoopAtThreeMovesOrTenSeconds) {
  struct Case {
    std::int64_t moves, seconds;
    bool panic;
  };
  const Case cases[] = {{4, 0, false}, {3, 0, true}, {1, 0, true}, {0, 11, false}, {0, 10, true}, {0, 1, true}};
  for (const Case& c : cases) {
    open(c.moves, c.seconds);
    const std::string label = "moves " + std::to_string(c.moves) + " seconds " + std::to_string(c.seconds);
    up->of_play_girl_dangerous();  // the state loop alone
    EXPECT_EQ(now(), c.panic ? VRK_PanelUp::kPanic1 : VRK_PanelUp::kIdle) << label;
    EXPECT_EQ(queued(), c.panic ? 1u : 0u) << label;
    up->of_play_girl_jingtan();  // happy, then the state loop
    EXPECT_EQ(now(), VRK_PanelUp::kHappy) << label;
    EXPECT_EQ(queued(), c.panic ? 2u : 1u) << label;
    harness.advance(8);  // every one-shot played
    EXPECT_EQ(now(), c.panic ? VRK_PanelUp::kPanic2 : VRK_PanelUp::kIdle) << label;
  }
}

TEST_F(Mascot, AfterTheWinOnlyTheLossesChangeIt) {
  open(20, 0);
  up->of_play_girl_succ();
  EXPECT_TRUE(up->win_played);
  EXPECT_EQ(now(), VRK_PanelUp::kWinFromIdle);
  up->of_play_girl_daxiao();
  up->of_play_girl_dangerous();
  up->of_play_girl_succ();  // once per level
  EXPECT_EQ(now(), VRK_PanelUp::kWinFromIdle);
  EXPECT_EQ(queued(), 1u);
  up->of_play_girl_fail_general();
  EXPECT_EQ(now(), VRK_PanelUp::kFail1);
}

TEST_F(Mascot, TheWinFromThePanicPoseAndNoReactionOnceTheBoardIsWon) {
  open(2, 0);
  up->of_play_girl_dangerous();
  layer->panel_game->won = true;
  up->of_play_girl_xingfen();
  EXPECT_EQ(now(), VRK_PanelUp::kPanic1);
  up->of_play_girl_succ();
  EXPECT_EQ(now(), VRK_PanelUp::kWinFromPanic);
}

TEST_F(Mascot, BugsAtTheTopJumpToTheHudAndFrightenIt) {
  open(20, 0);
  up->of_play_fail_bug_up({{1, 1}, {99, 0}});
  const auto& board = *layer->panel_game;
  EXPECT_FALSE(board.sp_candy[1][1]->visible());
  EXPECT_EQ(now(), VRK_PanelUp::kAfraid1);
  EXPECT_EQ(board.layer_effect_high->children().size(), 1u);  // the one bug on the board
}

}  // namespace
