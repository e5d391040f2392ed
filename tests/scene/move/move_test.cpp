// The board panel's move driver on the engine at 60 frames a second: the tap's refusals, the tap
// without an action, the opening delay of every action, one plain tap end to end, the full-line flash,
// and the level end (the loss that ends the check, the time-out that stops waiting, the bonus seconds,
// the result panel opened once, the tutorial that cannot end).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "plat/event.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "scene/move/move_fixture.h"

namespace {

using move_test::frames;
using move_test::MoveDriver;

// Candies of colour 0 at (0, 0) and (0, 1), and a pair of 4s at the top right that stays after they go.
const char* kPair =
    "1 2 4 4\n"
    "2 3 1 2\n"
    "3 1 2 3\n"
    "0 0 3 1\n";

struct Refusal {
  const char* name;
  void (*setup)(VRK_PanelGame&);
};

class TapRefusal : public MoveDriver, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TapRefusal, TakesNoMove) {
  VRK_PanelGame& p = level(kPair);
  GetParam().setup(p);
  const bool locked_before = p.locked;
  const auto moves = g->moves_left;
  tap(0, 0);
  EXPECT_EQ(g->moves_left, moves);
  EXPECT_EQ(symbol(0, 0), 0);
  EXPECT_EQ(p.locked, locked_before);
  harness.step_frames(frames(1.0));
  EXPECT_EQ(symbol(0, 0), 0) << "no round follows";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapRefusal,
    ::testing::Values(Refusal{"Locked", [](VRK_PanelGame& p) { p.locked = true; }},
                      Refusal{"ACandyStillFalls", [](VRK_PanelGame& p) { p.sp_candy[3][3]->downing_2 = true; }},
                      Refusal{"NoMoveLeft", [](VRK_PanelGame&) { g->moves_left = 0; }},
                      Refusal{"NoSecondLeft",
                              [](VRK_PanelGame&) {
                                g->time_total = 60;
                                g->time_left = 0;
                              }},
                      Refusal{"TheTutorialGate",
                              [](VRK_PanelGame&) {
                                g->screen->help_on = true;
                                g->screen->help_points = {VRK_CellPoint{3, 3}};
                              }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(MoveDriver, ATapWithoutAnActionLocksTheBoardForATenth) {
  VRK_PanelGame& p = level(kPair);
  g->target->valid_taps = 3;
  tap(1, 1);
  EXPECT_TRUE(p.locked);
  EXPECT_EQ(g->moves_left, 20);
  EXPECT_EQ(g->target->valid_taps, 0);
  harness.step_frames(frames(0.1) - 1);
  EXPECT_TRUE(p.locked);
  harness.step_frames(1);
  EXPECT_FALSE(p.locked);
}

TEST_F(MoveDriver, OpeningDelayOfEveryAction) {
  VRK_PanelGame& p = level(kPair);
  const VRK_CellPoint a{0, 0}, b{0, 1}, off{-1, -1};
  for (int action = clear_normal; action <= clear_wheel_wheel; ++action) {
    const float expected = action == clear_normal ? 0.1f : action == clear_same_same ? 2.0f : 0.15f;
    EXPECT_FLOAT_EQ(p.VRK_play_big_tool_effect(a, b, action), expected) << action;
    EXPECT_FLOAT_EQ(p.VRK_play_big_tool_effect(a, off, action), 0.1f) << action;
  }
}

TEST_F(MoveDriver, OnePlainTapFromTheTapToTheSettledBoard) {
  VRK_PanelGame& p = level(kPair);
  tap(0, 0);
  EXPECT_TRUE(p.locked);
  EXPECT_EQ(g->moves_left, 19);
  // The first round at 0.1 s.
  harness.step_frames(frames(0.1) - 1);
  EXPECT_EQ(symbol(0, 0), 0);
  harness.step_frames(1);
  EXPECT_EQ(symbol(0, 0), VRK_CandyCell::symbol_empty);
  EXPECT_EQ(g->target->move_rounds, 1);
  // The fall 0.6 s after the last round: the emptied cells take the pieces above them at once.
  harness.step_frames(frames(0.6) - 1);
  EXPECT_EQ(symbol(0, 0), VRK_CandyCell::symbol_empty);
  harness.step_frames(1);
  EXPECT_EQ(symbol(0, 0), 3);
  EXPECT_EQ(symbol(0, 1), 1);
  EXPECT_TRUE(p.is_downing());
  EXPECT_TRUE(p.locked);
  // The chain polls every 0.05 s until the sprites land, then the end-of-move check lets taps in.
  const int landed = frames_until([&] { return !p.is_downing(); });
  const int unlocked = landed + frames_until([&] { return !p.locked; });
  EXPECT_EQ(unlocked % frames(0.05), 0) << "the check runs at a poll";
  EXPECT_LE(unlocked - landed, frames(0.05));
  EXPECT_EQ(p.settled_moves, 1);
}

TEST_F(MoveDriver, AFullLineFlashesForOnePointEightSecondsBeforeItGoes) {
  VRK_PanelGame& p = level(
      "1 2 3 1\n"
      "2 3 1 2\n"
      "3 1 2 3\n"
      "0 0 0 0\n");
  g->screen->clear->do_clear_auto();
  p.do_clear(clear_normal);
  EXPECT_TRUE(p.line_flash_done);
  harness.step_frames(frames(1.8) - 1);
  EXPECT_EQ(symbol(0, 0), 0);
  harness.step_frames(1);
  EXPECT_NE(g->screen->cells[0][0]->tool, VRK_CandyCell::tool_none) << "the line became line pieces";
  EXPECT_FALSE(p.line_flash_done);
}

TEST_F(MoveDriver, ALossEndsTheCheckAndFurtherTapsDoNothing) {
  // A bug at the top with moves left: from the second settled move on the level is lost.
  VRK_PanelGame& p = level(
      "1 U 3 1\n"
      "2 3 1 2\n"
      "3 1 2 3\n"
      "0 0 3 1\n");
  p.settled_moves = 1;
  p.locked = true;
  layer->playing = true;
  const auto fails = g->level_fails;
  ASSERT_FALSE(g->target->is_passed());
  p.do_finish_down();
  EXPECT_TRUE(p.locked);
  EXPECT_TRUE(p.level_over());
  EXPECT_FALSE(layer->playing) << "the tick stops counting";
  EXPECT_EQ(g->level_fails, fails + 1);
  // During the 3 s before the fail panel the board takes no tap and loses no second time.
  harness.step_frames(frames(1.0));
  tap(0, 0);
  EXPECT_EQ(g->moves_left, 20);
  harness.step_frames(frames(2.0) - 1);
  EXPECT_EQ(layer->panel_finish, nullptr);
  harness.step_frames(1);
  ASSERT_NE(layer->panel_finish, nullptr);
  EXPECT_FALSE(layer->panel_finish->won());
  EXPECT_EQ(g->level_fails, fails + 1);
}

TEST_F(MoveDriver, TheTimeOutStopsWaitingOnceTheLevelIsLost) {
  VRK_PanelGame& p = level(kPair);
  p.locked = true;
  p.do_finish_time();
  harness.step_frames(frames(0.2) * 3);
  EXPECT_FALSE(p.time_over) << "it waits for the move";
  p.do_finish_fail(fail_bomb_timer);
  const std::size_t pending = p.board_root->running_action_count();
  harness.step_frames(frames(0.2) * 2);
  EXPECT_LT(p.board_root->running_action_count(), pending + 1) << "no new poll";
  EXPECT_FALSE(p.time_over);
}

TEST_F(MoveDriver, TheBonusSecondsBecomeLinePiecesATenthApart) {
  VRK_PanelGame& p = level(kPair, "");
  g->moves_total = 0;
  g->moves_left = 0;
  g->time_total = 60;
  g->time_left = 7;
  p.won = true;
  p.finish_started = p.bonus_shown = true;
  p.do_finish_succ();
  std::vector<std::int64_t> seconds{g->time_left};
  for (int i = 0; i < 2; ++i) {
    harness.step_frames(frames(0.1));
    seconds.push_back(g->time_left);
  }
  EXPECT_EQ(seconds, (std::vector<std::int64_t>{4, 1, 0}));
}

TEST_F(MoveDriver, TheResultPanelOpensOnce) {
  VRK_PanelGame& p = level(kPair);
  p.do_finish_dialog_show();
  VRK_PanelFinish* first = layer->panel_finish.get();
  ASSERT_NE(first, nullptr);
  p.do_finish_dialog_show();
  EXPECT_EQ(layer->panel_finish.get(), first);
}

TEST_F(MoveDriver, ATutorialWhoseGroupIsGoneEndsAtTheEndOfTheMove) {
  VRK_PanelGame& p = level(kPair);
  // The tutorial lets only (1, 1) through, and (1, 1) has no group.
  g->screen->help_on = true;
  g->screen->help_points = {VRK_CellPoint{1, 1}};
  p.locked = true;
  p.do_finish_down();
  EXPECT_FALSE(g->screen->help_on);
  EXPECT_FALSE(p.locked);
  tap(0, 0);
  EXPECT_EQ(g->moves_left, 19) << "the board can be played again";
}

TEST_F(MoveDriver, TwoColourBombsStartAfterTwoSecondsAndTakeOneTargetEveryTwoFrames) {
  level(
      "1 2 1 2\n"
      "2 3 1 3\n"
      "S S 3 1\n"
      "3 1 2 3\n");
  auto empty = [] {
    int n = 0;
    for (const auto& row : g->screen->cells) {
      for (const auto& cell : row) n += cell->symbol == VRK_CandyCell::symbol_empty ? 1 : 0;
    }
    return n;
  };
  tap(1, 0);
  harness.step_frames(frames(2.0) - 1);
  EXPECT_EQ(empty(), 0);
  std::vector<int> counts;
  for (int f = 0; f < 7; ++f) {
    harness.step_frames(1);
    counts.push_back(empty());
  }
  // Frame 120: the pair's round; then one target each 0.03 s, in frames 122, 124, 126.
  EXPECT_EQ(counts, (std::vector<int>{2, 2, 3, 3, 4, 4, 5}));
}

TEST_F(MoveDriver, AWheelRunWithoutItsNodeStillChangesItsCellsAndGoesOn) {
  VRK_PanelGame& p = level(kPair);
  ToolNeeding run(doing_wheel);
  run.point = VRK_CellPoint{1, 1};
  run.direction = 3;  // rolling right: (1, 1), (1, 2), (1, 3)
  g->screen->needing_end.push_back(run);
  p.locked = true;
  p.do_down_step2();
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(g->screen->cells[1][c]->tool, VRK_CandyCell::tool_line_col) << c;
  harness.step_frames(frames(0.2) - 1);
  EXPECT_NE(symbol(1, 2), VRK_CandyCell::symbol_empty);
  harness.step_frames(1);
  EXPECT_EQ(symbol(1, 2), VRK_CandyCell::symbol_empty) << "the round followed after 0.2 s";
}

}  // namespace
