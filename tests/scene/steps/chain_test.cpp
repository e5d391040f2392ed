// The round's next step, the after-fall chain's decisions and its once-per-move steps, and the
// end-of-move check, on text boards played with the move steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/steps_game.h"

namespace {

using steps_game::Game;
using AF = MoveSteps::AfterFall;
using FD = MoveSteps::FinishDown;
using R = MoveSteps::Round;

// ---- The round ----

TEST(RoundNext, PlainGroupFallsAfterThePause) {
  Game g(
      "1 2 3\n"
      "2 3 1\n"
      "0 0 2\n"
      "1 2 3\n");
  // of_get_action_2 chooses the action for the tapped cell and fills in partner, and start_tap
  // needs both. The last line of a board text is row 0, so (1, 0) is the left 0 in the third line.
  VRK_CellPoint partner;
  const int action = g.rules().of_get_action_2(1, 0, partner);
  ASSERT_EQ(action, clear_normal);
  EXPECT_FLOAT_EQ(g.steps.start_tap({1, 0}, partner, action), 0.1f);
  EXPECT_TRUE(g.steps.locked);
  const R round = g.steps.play_round();
  EXPECT_EQ(round.next, R::fall);
  EXPECT_FLOAT_EQ(round.delay, 0.6f);
}

TEST(RoundNext, LineFiresInTheNextRoundAfterATenth) {
  Game g(
      "1 2  3\n"
      "2 3  1\n"
      "1 0H 2\n"
      "3 1  3\n");
  VRK_CellPoint partner;
  const int action = g.rules().of_get_action_2(1, 1, partner);
  g.steps.start_tap({1, 1}, partner, action);
  const R first = g.steps.play_round();
  // The first round does not clear everything: the line takes effect in the second round, and only
  // that one leads to the fall.
  EXPECT_EQ(first.next, R::again);
  EXPECT_FLOAT_EQ(first.delay, 0.1f);
  EXPECT_EQ(g.steps.play_round().next, R::fall);
}

TEST(RoundNext, BombAndLineWaitsLongerAfterItsSecondStage) {
  Game g(
      "1 2  3  4\n"
      "3 4  1  2\n"
      "1 2  3  4\n"
      "3 0B 2H 2\n");
  VRK_CellPoint partner;
  const int action = g.rules().of_get_action_2(0, 1, partner);
  ASSERT_EQ(action, clear_bomb_line);
  EXPECT_FLOAT_EQ(g.steps.start_tap({0, 1}, partner, action), 0.15f);
  std::vector<float> delays;
  // Plays rounds until one asks for the fall and keeps the wait that each one returns, including
  // the last.
  for (R round = g.steps.play_round();; round = g.steps.play_round()) {
    delays.push_back(round.delay);
    if (round.next == R::fall) break;
  }
  // The first stage, the second stage 0.1 s later, then the round after the second stage waits 0.8 s.
  EXPECT_EQ(delays, (std::vector<float>{0.1f, 0.8f, 0.6f}));
}

TEST(RoundNext, TwoColourBombsTakeOneTargetAStepAndNothingForATargetThatCannotGo) {
  Game g(
      "1 2 1\n"
      "2 3 1\n"
      "S S 3\n"
      "3 1 2\n");
  VRK_CellPoint partner;
  const int action = g.rules().of_get_action_2(1, 0, partner);
  ASSERT_EQ(action, clear_same_same);
  EXPECT_FLOAT_EQ(g.steps.start_tap({1, 0}, partner, action), 2.0f);
  // The second target can no longer take a hit when its turn comes.
  const VRK_CellPoint blocked = g.screen->same_same->same_same_targets.at(1);
  g.screen->cell(blocked)->clearable = false;
  std::vector<float> delays;
  for (R round = g.steps.play_round();; round = g.steps.play_round()) {
    delays.push_back(round.delay);
    if (round.next == R::fall) break;
  }
  std::vector<float> expected{0.03f, 0.0f};
  // resize keeps the two values already there and fills up to 11, and the last is then replaced.
  // The list reads 0.03, 0, eight times 0.03, then 0.6. The 10 targets are the 12 cells without
  // the two S pieces.
  expected.resize(1 + 10, 0.03f);  // the pair's round and one step for each of the 10 targets
  expected.back() = 0.6f;
  EXPECT_EQ(delays, expected);
  // Eleven calls of play_round count as one round of the move, so a long run of targets does not
  // push up the counter that the praise looks at.
  EXPECT_EQ(g.target->move_rounds, 1);
}

TEST(RoundNext, AFullLineFlashesOnceBeforeItIsCleared) {
  Game g(
      "1 2 3\n"
      "2 3 1\n"
      "4 4 4\n"
      "1 2 3\n");
  // The after-fall step has to come first: it finds the full line and asks for a round, and that
  // round answers with the flash.
  EXPECT_EQ(g.steps.after_fall().next, AF::round);
  const R flash = g.steps.play_round();
  EXPECT_EQ(flash.next, R::flash);
  EXPECT_FLOAT_EQ(flash.delay, 1.8f);
  // The flash round leaves the board as it was; the line waits for the round after it.
  EXPECT_EQ(board_text::dump(*g.screen),
            "1 2 3\n"
            "2 3 1\n"
            "4 4 4\n"
            "1 2 3\n");
  EXPECT_NE(g.steps.play_round().next, R::flash);
  // Reset once the line has been dealt with, so that a later full line can flash again.
  EXPECT_FALSE(g.steps.line_flash_done);
}

// ---- The after-fall chain ----

// A board without a move, and a goal the tests never reach.
constexpr const char* kNoMove =
    "1 2 3\n"
    "2 3 1\n"
    "3 1 2\n"
    "1 2 3\n";
// A level without goals counts as passed, and after_fall would then answer win on a quiet board. A
// goal that stays open lets the chain run on to the end-of-move check.
const char* kFarGoal = "[target_s0]50[target_s0]";

TEST(AfterFall, QuietBoardGoesStraightToTheEndOfMoveCheck) {
  Game g(kNoMove, 1, kFarGoal);
  const AF step = g.steps.after_fall();
  EXPECT_EQ(step.next, AF::finish_down);
  EXPECT_EQ(g.target->fall_rounds, 1);
  // The once-per-move steps are marked done even when they found nothing to change, so a later
  // fall in the same move skips them.
  EXPECT_TRUE(g.steps.colour_change_done && g.steps.wind_done && g.steps.road_done);
}

TEST(AfterFall, WaitingFishFireAfterASecondAndArmedPiecesAfterAPause) {
  Game g(
      "1 2  3  4\n"
      "3 4  1  2\n"
      "1 0F 2V 4J\n"
      "3 4  1  2\n");
  steps_game::tap(g, 1, 1);
  ASSERT_EQ(g.screen->needing.size(), 1u);
  const AF fish = g.steps.after_fall();
  EXPECT_EQ(fish.next, AF::round);
  EXPECT_FLOAT_EQ(fish.delay, 1.0f);

  // A second game, so that the armed piece is judged without a waiting fish on the board. Its
  // pause is 0.3 s against 1 s for the fish.
  Game armed(
      "1 2  3\n"
      "2 3  1\n"
      "3 1H* 2\n"
      "1 2  3\n");
  const AF automatic = armed.steps.after_fall();
  EXPECT_EQ(automatic.next, AF::round);
  EXPECT_FLOAT_EQ(automatic.delay, 0.3f);
}

TEST(AfterFall, ColourChangeRunsOncePerMove) {
  Game g(kNoMove, 1, kFarGoal);
  // Cell (0, 0) holds a 1. The first fall turns it into 4, the second leaves it, and the fall
  // after the next tap brings back the 1, so the two colours trade places and neither is lost.
  g.screen->cells[0][0]->color2 = 4;
  EXPECT_EQ(g.steps.after_fall().next, AF::finish_down);
  EXPECT_EQ(g.screen->cells[0][0]->symbol, 4);
  // A second fall in the same move changes nothing.
  g.steps.after_fall();
  EXPECT_EQ(g.screen->cells[0][0]->symbol, 4);
  // The next move changes it back.
  g.screen->cells[1][1]->symbol = 2;  // a group to tap: (1, 1) and (1, 2)... and (0, 1)
  steps_game::tap(g, 1, 1);
  g.steps.after_fall();
  EXPECT_EQ(g.screen->cells[0][0]->symbol, 1);
}

TEST(AfterFall, ChocolateGrowsOnceAMoveAndNotOnTheLevelStart) {
  Game g(
      "1 2 3\n"
      "2 C 1\n"
      "3 1 2\n"
      "1 2 3\n");
  auto chocolate = [&] { return g.screen->VRK_of_count_symbol(VRK_CandyCell::symbol_chocolate); };
  g.steps.after_fall();
  EXPECT_EQ(chocolate(), 1);  // the level-start round: the idle counter is 0
  // Both counters are set by hand in place of playing a move. Growth needs an idle count above 0.
  g.steps.chocolate_idle_moves = g.steps.chocolate_moves = 1;  // one move that did not touch it
  g.steps.after_fall();
  EXPECT_EQ(chocolate(), 2);
  // Growing uses up the idle count, which is why the third fall adds nothing and the total stays
  // at 2.
  EXPECT_EQ(g.steps.chocolate_idle_moves, 0);
  g.steps.after_fall();
  EXPECT_EQ(chocolate(), 2);
}

TEST(AfterFall, BugsClimbFromTheFirstSettledMoveOnOnceAMove) {
  const char* board =
      "1 2 3\n"
      "2 3 1\n"
      "3 U 2\n"
      "1 2 3\n";
  Game start(board);
  start.steps.after_fall();  // the level-start cascade
  EXPECT_EQ(start.screen->cells[1][1]->symbol, VRK_CandyCell::symbol_move_stone);
  // The level-start round neither moves the bug nor marks the climb as done.
  EXPECT_FALSE(start.steps.bug_climb_done);

  Game g(board);
  // One settled move means the level start is over, so the bug may climb. It trades places with
  // the piece above: the bug goes from (1, 1) to (2, 1) and the 3 comes down.
  g.steps.settled_moves = 1;
  g.steps.after_fall();
  EXPECT_EQ(g.screen->cells[2][1]->symbol, VRK_CandyCell::symbol_move_stone);
  EXPECT_EQ(g.screen->cells[1][1]->symbol, 3);
  EXPECT_TRUE(g.steps.bug_climb_done);
  g.steps.after_fall();
  // Still in row 2: the done flag keeps a second fall of the same move from lifting it to row 3.
  EXPECT_EQ(g.screen->cells[2][1]->symbol, VRK_CandyCell::symbol_move_stone);
}

TEST(AfterFall, ReachedGoalsStartTheWinOnce) {
  Game g(kNoMove);
  ASSERT_TRUE(g.target->is_passed());  // no goals
  // A value other than 0, so that the reset made by the win can be seen.
  g.target->fall_rounds = 5;
  EXPECT_EQ(g.steps.after_fall().next, AF::win);
  EXPECT_TRUE(g.steps.won);
  EXPECT_TRUE(g.screen->passed);
  EXPECT_EQ(g.target->fall_rounds, 0);
  // Asking again still answers win, so the chain does not fall back to ordinary play once the
  // level is won.
  EXPECT_EQ(g.steps.after_fall().next, AF::win);
}

TEST(AfterFall, AWheelRunVisitsItsCellsAndRecordsTheAutomaticClears) {
  Game g(
      "3 4 1  2\n"
      "1 2 3  4\n"
      "3 W 1H 2\n"
      "1 2 3  4\n");
  steps_game::tap(g, 1, 1);
  ASSERT_EQ(g.screen->needing_end.size(), 1u);
  // Refill the cleared row so that the run has pieces to turn.
  for (int c = 0; c < 4; ++c) {
    // Gives the row the colours 1 2 1 2 without tools, so each V in the dump below must come from
    // the run.
    g.screen->cells[1][c]->symbol = c % 2 == 0 ? 1 : 2;
    g.screen->cells[1][c]->tool = VRK_CandyCell::tool_none;
  }
  EXPECT_EQ(g.steps.after_fall().next, AF::wheel_run);
  EXPECT_TRUE(g.screen->needing_end.empty());
  std::vector<std::pair<int, int>> path;
  for (const VRK_CellPoint& p : g.steps.wheel_run.path) path.push_back({p.row, p.col});
  // Toward its left, wrapping round: its own cell, column 0, then the last column down to 2.
  EXPECT_EQ(path, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {1, 3}, {1, 2}}));
  // One step for each cell of the path, the wheel's own cell included.
  EXPECT_EQ(g.steps.wheel_steps_left, 4);
  // Carries out the waiting steps in one go. Every piece of row 1 keeps its colour and becomes a
  // line, so 1 2 1 2 turns into 1V 2V 1V 2V.
  EXPECT_TRUE(g.steps.wheel_run_at_once());
  EXPECT_EQ(board_text::dump(*g.screen),
            "3 4 1 2\n"
            "1 2 3 4\n"
            "1V 2V 1V 2V\n"
            "1 2 3 4\n");
  // The new lines are recorded for the next round.
  for (int c = 0; c < 4; ++c) {
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(g.screen->clear_records[1][c].reasons.empty());
    EXPECT_EQ(g.screen->clear_records[1][c].reasons.front().code, reason_plain);
  }
}

// ---- The end of a move ----

// A board with one move (the two 1s at the top left).
constexpr const char* kOneMove =
    "1 1 3\n"
    "2 3 1\n"
    "3 1 2\n"
    "1 2 3\n";

// One move's counters and whether they earn praise. Passing a single limit is enough, whatever the
// other two hold.
struct PraiseCase {
  std::int64_t score, cleared, rounds;
  bool praise;
};

class Praise : public ::testing::TestWithParam<PraiseCase> {};

TEST_P(Praise, FollowsTheMovesCounters) {
  Game g(kOneMove);
  g.target->move_score = GetParam().score;
  g.target->move_cleared = GetParam().cleared;
  g.target->move_rounds = GetParam().rounds;
  // Locked by hand, so that the unlocking done by an idle result shows.
  g.steps.locked = true;
  const FD check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::idle);
  EXPECT_EQ(check.praise, GetParam().praise);
  EXPECT_FALSE(g.steps.locked);
}

// The limits themselves do not count: 15000 points, 30 cleared and 3 rounds together give nothing,
// while 15001, 31 or 4 alone does.
INSTANTIATE_TEST_SUITE_P(Thresholds, Praise,
                         ::testing::Values(PraiseCase{15000, 30, 3, false}, PraiseCase{15001, 0, 0, true},
                                           PraiseCase{0, 31, 0, true}, PraiseCase{0, 0, 4, true}));

TEST(FinishDown, ABombTimerAtZeroBeatsMovesUsedUp) {
  Game g(
      "1 1 3\n"
      "2 3 1\n"
      "3 1T 2\n"
      "1 2 3\n");
  g.screen->cells[1][1]->timer_moves = 0;
  g.root.moves_total = 20;
  // No moves left would lose the level by itself, so the reason shows which check comes first. The
  // bomb's cell is returned along with it.
  g.root.moves_left = 0;
  g.steps.locked = true;
  const FD check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::lost);
  EXPECT_EQ(check.reason, fail_bomb_timer);
  EXPECT_EQ(check.cells, (std::vector<VRK_CellPoint>{{1, 1}}));
  EXPECT_TRUE(g.steps.locked);
}

TEST(FinishDown, MovesOrSecondsUsedUp) {
  Game g(kOneMove);
  // A total above 0 puts the level under a move limit; with a total of 0 the moves are not
  // checked.
  g.root.moves_total = 20;
  g.steps.locked = true;
  FD check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::lost);
  EXPECT_EQ(check.reason, fail_moves_out);
  EXPECT_TRUE(g.steps.locked);

  // The move limit is taken away so that the clock decides. Running out of time unlocks the board,
  // whereas running out of moves leaves it locked.
  g.root.moves_total = 0;
  g.root.time_total = 60;
  check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::time_out);
  EXPECT_FALSE(g.steps.locked);
}

TEST(FinishDown, BombTimersCountFromTheMoveAfterTheyAppear) {
  Game g(
      "1 1 3\n"
      "2 3 1\n"
      "3 1T 2\n"
      "1 2 3\n");
  VRK_CandyCell& timer = *g.screen->cells[1][1];
  timer.timer_moves = 2;
  // The first check only clears this flag and leaves the timer at 2; the second takes it to 1. A
  // bomb made during a move therefore does not lose a turn for that same move.
  timer.timer_flag = true;  // made during this move
  g.steps.settled_moves = 1;
  g.steps.finish_down();
  EXPECT_EQ(timer.timer_moves, 2);
  EXPECT_FALSE(timer.timer_flag);
  g.steps.finish_down();
  EXPECT_EQ(timer.timer_moves, 1);
}

TEST(FinishDown, AStuckBugLosesFromTheSecondSettledMoveAndKeepsTheBoardLocked) {
  Game g(
      "1 U 3\n"
      "2 3 1\n"
      "3 1 1\n"
      "1 2 3\n");
  g.root.moves_total = 20;
  // Moves are left and the two 1s in row 1 can be tapped, so neither a used-up limit nor a
  // reshuffle can hide the loss caused by the bug.
  g.root.moves_left = 10;
  g.steps.locked = true;
  EXPECT_EQ(g.steps.finish_down().next, FD::idle);  // the level-start round
  // The idle result has unlocked the board, so it is locked again to show that the loss leaves it
  // so.
  g.steps.locked = true;
  const FD check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::lost);
  EXPECT_EQ(check.reason, fail_bug_top);
  EXPECT_EQ(check.cells, (std::vector<VRK_CellPoint>{{3, 1}}));
  EXPECT_TRUE(g.steps.locked);
}

TEST(FinishDown, NoMoveSchedulesTheReshuffleAndEndsTheCheck) {
  Game g(kNoMove);
  g.root.moves_total = 20;  // no move left either: the reshuffle still comes first
  g.steps.locked = true;
  const FD check = g.steps.finish_down();
  EXPECT_EQ(check.next, FD::reshuffle);
  EXPECT_TRUE(g.steps.locked);
  // The move counts as settled even though the check ends early with a reshuffle.
  EXPECT_EQ(g.steps.settled_moves, 1);
}

TEST(Reshuffle, AtMostTwiceThenTheLoss) {
  // Three lone colours among stones: no order of them makes a group.
  Game g(
      "X X X\n"
      "X X X\n"
      "0 1 2\n"
      "X X X\n");
  g.steps.finish_down();
  const MoveSteps::Reshuffle first = g.steps.reshuffle(false);
  EXPECT_EQ(first.next, MoveSteps::Reshuffle::again);
  EXPECT_FLOAT_EQ(first.delay, 3.0f);
  // The pieces are exchanged even when no order of them can help; the missing group is only found
  // afterwards, and the second failure brings the loss.
  EXPECT_TRUE(first.exchanged);
  const MoveSteps::Reshuffle second = g.steps.reshuffle(false);
  EXPECT_EQ(second.next, MoveSteps::Reshuffle::lost);
  EXPECT_FLOAT_EQ(second.delay, 2.0f);
  // The next settled move starts counting again.
  g.steps.finish_down();
  // finish_down sets the count back to 0, so the limit of two holds for one settled move and not
  // for the whole level.
  EXPECT_EQ(g.steps.reshuffle_tries, 0);
}

TEST(Reshuffle, TooFewPiecesLoseAtOnce) {
  Game g(
      "X X X\n"
      "X X X\n"
      "X 1 X\n"
      "X X X\n");
  // With a single loose piece there is nothing to exchange, so the first call already loses
  // without using up the two tries.
  const MoveSteps::Reshuffle r = g.steps.reshuffle(false);
  EXPECT_EQ(r.next, MoveSteps::Reshuffle::lost);
  EXPECT_FALSE(r.exchanged);
  EXPECT_TRUE(g.steps.locked);
}

TEST(Reshuffle, ABoardWithAMoveAfterwardsEndsIt) {
  // A fixed seed makes the random order repeat from run to run.
  std::srand(11);
  Game g(kNoMove);
  MoveSteps::Reshuffle r;
  // One shuffle may again leave no move, so up to 20 are tried; the limit makes the test fail
  // instead of running forever.
  for (int i = 0; i < 20; ++i) {
    r = g.steps.reshuffle(true);
    if (r.next == MoveSteps::Reshuffle::done) break;
  }
  EXPECT_EQ(r.next, MoveSteps::Reshuffle::done);
  EXPECT_FLOAT_EQ(r.delay, 1.0f);
  // A move needs at least two neighbouring pieces, so a shorter hint would mean that the board is
  // still stuck.
  EXPECT_GE(g.rules().VRK_of_get_help_points().size(), 2u);
  EXPECT_EQ(g.steps.reshuffle_tries, 0);  // quiet reshuffles do not count
}

}  // namespace
