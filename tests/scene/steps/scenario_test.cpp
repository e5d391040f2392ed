// Whole moves on small boards, played on the move steps: a tap, the rules' records, every clearing round,
// and the settled board's after-fall chain (nothing falls here); then the board, the goals and the score.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/clear/clear_test_util.h"
#include "support/steps_game.h"

namespace {

using board_text::dump;
using steps_game::Game;
using steps_game::settle;
using steps_game::tap;
using T = VRK_CandyTarget;

std::string goals(const std::vector<std::pair<std::string, int>>& records) {
  std::string out;
  for (const auto& [key, value] : records) out += "[" + key + "]" + std::to_string(value) + "[" + key + "]";
  return out;
}

TEST(Scenario, GroupOfFiveWithJellyLockStoneAndChocolateThenItsLine) {
  Game g(
      "1  2  3  4\n"
      "3  4  1  2\n"
      "1  X  3  4\n"
      "0J 0  0L 2\n"
      "0  0  C  3\n",
      1,
      goals({{"target_s0", 4}, {"target_stone_0", 1}, {"target_chocolate", 1}, {"target_lock", 1},
             {"target_score_star3", 2000}}));
  ASSERT_EQ(g.target->list.size(), 5u);  // the jelly goal comes from the board

  EXPECT_EQ(tap(g, 1, 1), clear_normal);
  // The locked candy loses its lock only; the stone above the tap and the chocolate (hit twice) go; the
  // jelly goes with its candy; the group leaves a row line of its colour at the tapped cell.
  EXPECT_EQ(dump(*g.screen),
            "1 2 3 4\n"
            "3 4 1 2\n"
            "1 . 3 4\n"
            ". 0H 0 2\n"
            ". . . 3\n");
  EXPECT_EQ(g.rounds, 1);
  EXPECT_EQ(g.target->progress[T::slot_score], 20 * 4 + 1000 + 200 + 100 + 100);
  EXPECT_EQ(g.target->move_cleared, 4);
  EXPECT_EQ(g.target->progress[T::slot_jelly], 1);
  EXPECT_EQ(g.target->progress[T::slot_colour0], 4);
  EXPECT_EQ(g.target->progress[T::slot_stone0], 1);
  EXPECT_EQ(g.target->progress[T::slot_chocolate], 1);
  EXPECT_EQ(g.target->progress[T::slot_lock], 1);
  EXPECT_TRUE(g.target->is_passed());
  EXPECT_EQ(g.target->stars, 2);

  // The new line alone: it fires along its row in the next round.
  EXPECT_EQ(tap(g, 1, 1), clear_normal);
  EXPECT_EQ(dump(*g.screen),
            "1 2 3 4\n"
            "3 4 1 2\n"
            "1 . 3 4\n"
            ". . . .\n"
            ". . . 3\n");
  EXPECT_EQ(g.rounds, 2);
  EXPECT_EQ(g.target->move_score, 520 + 2 * 40);
  EXPECT_EQ(g.target->progress[T::slot_score], 1480 + 600);
  EXPECT_EQ(g.target->progress[T::slot_line], 1);
  EXPECT_EQ(g.target->progress[T::slot_colour0], 5);
  EXPECT_EQ(g.target->stars, 3);
}

TEST(Scenario, TwoBombsBlastTwiceEach) {
  Game g(
      "1 2 3  4  1\n"
      "3 4 1  2  3\n"
      "1 2 0B 1B 1\n"
      "3 4 1  2  3\n"
      "1 2 3  4  1\n",
      1, goals({{"target_bomb", 2}, {"target_bomb_bomb", 1}}));
  EXPECT_EQ(tap(g, 2, 2), clear_bomb_bomb);
  // Both bombs survive their first hit, blast 5x5 and stay armed for the automatic clears.
  EXPECT_EQ(dump(*g.screen),
            ". . . . .\n"
            ". . . . .\n"
            ". . 0B4* 1B4* .\n"
            ". . . . .\n"
            ". . . . .\n");
  EXPECT_EQ(g.rounds, 2);
  EXPECT_EQ(g.target->progress[T::slot_score], 23 * 40);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 1], 8);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 2], 5);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 3], 6);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 4], 4);
  EXPECT_FALSE(g.target->is_passed());

  settle(g);
  EXPECT_EQ(dump(*g.screen),
            ". . . . .\n"
            ". . . . .\n"
            ". . . . .\n"
            ". . . . .\n"
            ". . . . .\n");
  EXPECT_EQ(g.rounds, 4);
  EXPECT_EQ(g.target->progress[T::slot_score], 920 + 2 * (1000 + 3 * 20));
  EXPECT_EQ(g.target->progress[T::slot_bomb], 2);
  EXPECT_EQ(g.target->progress[T::slot_bomb_bomb], 1);
  EXPECT_TRUE(g.target->is_passed());
}

TEST(Scenario, ColourBombAndBombArmsEveryCandyOfTheColourTwoAPass) {
  Game g(
      "3 4 1  2\n"
      "1 2 3  4\n"
      "3 S 3B 2\n"
      "1 2 3  4\n",
      3, goals({{"target_bomb", 5}, {"target_same_bomb", 1}}));
  EXPECT_EQ(tap(g, 1, 1), clear_same_bomb);
  // The partner bomb went with the colour bomb and is not armed again on its empty cell.
  EXPECT_EQ(dump(*g.screen),
            "3B2* 4 1 2\n"
            "1 2 3B2* 4\n"
            "3B2* . . 2\n"
            "1 2 3B2* 4\n");
  EXPECT_EQ(g.target->progress[T::slot_score], 1520 + 20);
  EXPECT_EQ(g.target->progress[T::slot_same], 1);
  EXPECT_EQ(g.target->progress[T::slot_bomb], 1);  // the combination's own count

  settle(g);
  EXPECT_EQ(dump(*g.screen),
            ". . . .\n"
            ". . . .\n"
            ". . . .\n"
            ". . . .\n");
  EXPECT_EQ(g.rounds, 6);
  EXPECT_EQ(g.target->move_rounds, 6);
  EXPECT_EQ(g.target->progress[T::slot_score], 1540 + 2 * 1060 + 7 * 80 + 2 * 1100 + 3 * 120);
  EXPECT_EQ(g.target->progress[T::slot_bomb], 5);
  EXPECT_EQ(g.target->progress[T::slot_same_bomb], 1);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 1], 3);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 2], 4);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 3], 0);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 4], 3);
  EXPECT_TRUE(g.target->is_passed());
}

TEST(Scenario, TwoColourBombsClearOneTargetARound) {
  Game g(
      "1 G 2\n"
      "2 3 1\n"
      "S S 3\n"
      "3 1 2\n",
      1, goals({{"target_same_same", 1}, {"target_s12", 1}}));
  EXPECT_EQ(tap(g, 1, 0), clear_same_same);
  EXPECT_EQ(dump(*g.screen),
            ". G .\n"
            ". . .\n"
            ". . .\n"
            ". . .\n");
  EXPECT_EQ(g.rounds, 10);  // the pair, then the 9 targets one by one
  EXPECT_EQ(g.target->move_rounds, 1);
  EXPECT_EQ(g.target->progress[T::slot_score], 2 * 1520 + 9 * 20);
  EXPECT_EQ(g.target->progress[T::slot_same], 2);
  EXPECT_EQ(g.target->progress[T::slot_same_same], 1);
  for (int colour = 1; colour <= 3; ++colour) EXPECT_EQ(g.target->progress[T::slot_colour0 + colour], 3);
  EXPECT_FALSE(g.target->is_passed());  // the goods stay
}

TEST(Scenario, BombAndLineAtTheBottomHitsTwoRowsThenThreeColumns) {
  Game g(
      "1 2  3  4\n"
      "3 4  1  2\n"
      "1 2  3  4\n"
      "3 0B 2H 2\n",
      1, goals({{"target_bomb_line", 1}}));
  EXPECT_EQ(tap(g, 0, 1), clear_bomb_line);
  EXPECT_EQ(dump(*g.screen),
            ". . . 4\n"
            ". . . 2\n"
            ". . . .\n"
            ". . . .\n");
  EXPECT_EQ(g.rounds, 3);
  EXPECT_EQ(g.target->progress[T::slot_score], 6 * 20 + 2 * 40 + 6 * 60);
  // The two pieces lost their tools in the combination and count as candies of their colour.
  EXPECT_EQ(g.target->progress[T::slot_colour0], 1);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 2], 4);
  EXPECT_EQ(g.target->progress[T::slot_bomb_line], 1);
  EXPECT_EQ(g.target->progress[T::slot_bomb], 1);
  EXPECT_EQ(g.target->progress[T::slot_line], 1);
  EXPECT_TRUE(g.target->is_passed());
}

TEST(Scenario, FishAndLineWaitForTheFallAndArmTheirNewLine) {
  // The fish's target draws two positions among the other candidates; its new line draws its direction.
  std::srand(5);
  std::rand();
  std::rand();
  const int tool = std::rand() % 2 + 1;
  std::srand(5);

  Game g(
      "1 2  3  4\n"
      "3 4  1  2\n"
      "1 0F 2V 4J\n"
      "3 4  1  2\n");
  EXPECT_EQ(tap(g, 1, 1), clear_fish_line);
  EXPECT_EQ(dump(*g.screen),
            "1 2 3 4\n"
            "3 4 1 2\n"
            "1 . . 4J\n"
            "3 4 1 2\n");
  ASSERT_EQ(g.screen->needing.size(), 1u);  // the fish waits for the fall
  EXPECT_EQ(g.screen->needing[0].type, doing_fish_line);
  EXPECT_EQ(clear_test::cells_of(g.screen->needing[0].fish_targets), (std::vector<clear_test::Cell>{{1, 3}}));
  EXPECT_EQ(g.target->progress[T::slot_score], 20 + 520);

  settle(g);
  EXPECT_EQ(g.rounds, 4);
  EXPECT_EQ(g.target->progress[T::slot_jelly], 1);
  EXPECT_EQ(g.target->progress[T::slot_line], 2);
  if (tool == 1) {
    EXPECT_EQ(dump(*g.screen),
              "1 2 3 4\n"
              "3 4 1 2\n"
              ". . . .\n"
              "3 4 1 2\n");
    EXPECT_EQ(g.target->progress[T::slot_score], 540 + 1040 + 560 + 80);
  } else {
    EXPECT_EQ(dump(*g.screen),
              "1 2 3 .\n"
              "3 4 1 .\n"
              "1 . . .\n"
              "3 4 1 .\n");
    EXPECT_EQ(g.target->progress[T::slot_score], 540 + 1040 + 560 + 3 * 80);
  }
}

TEST(Scenario, ColourBombAndBombTypeOneLeavesAnArmedColourBomb) {
  // The armed colour bomb later takes a colour of its neighbours: right 2, up 3, down 3 (left is empty).
  std::srand(9);
  const int colour = std::vector<int>{2, 3, 3}[std::rand() % 3];
  std::srand(9);

  Game g(
      "3 4 1  2\n"
      "1 2 3  4\n"
      "3 S 4B 2\n"
      "1 2 3  4\n",
      1);
  EXPECT_EQ(tap(g, 1, 1), clear_same_bomb);
  // The bomb became a colour bomb that stays armed this round; every candy of its old colour went.
  EXPECT_EQ(dump(*g.screen),
            "3 . 1 2\n"
            "1 2 3 .\n"
            "3 . S* 2\n"
            "1 2 3 .\n");
  EXPECT_EQ(g.rounds, 2);
  EXPECT_EQ(g.target->progress[T::slot_score], 1520 + 3 * 40);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + 4], 3);

  settle(g);
  EXPECT_EQ(g.rounds, 4);
  EXPECT_EQ(g.target->progress[T::slot_same], 2);
  EXPECT_EQ(g.target->progress[T::slot_score], 1640 + 1560 + 4 * 80);
  EXPECT_EQ(g.target->progress[T::slot_colour0 + colour], 4);
  EXPECT_EQ(dump(*g.screen), colour == 2 ? "3 . 1 .\n"
                                           "1 . 3 .\n"
                                           "3 . . .\n"
                                           "1 . 3 .\n"
                                         : ". . 1 2\n"
                                           "1 2 . .\n"
                                           ". . . 2\n"
                                           "1 2 . .\n");
}

TEST(Scenario, WheelAndLineQueueTheWheelRunAndTheLineFiresOnItsOwn) {
  Game g(
      "3 4 1  2\n"
      "1 2 3  4\n"
      "3 W 1H 2\n"
      "1 2 3  4\n");
  EXPECT_EQ(tap(g, 1, 1), clear_wheel_line);
  EXPECT_EQ(dump(*g.screen),
            "3 4 1 2\n"
            "1 2 3 4\n"
            ". . . .\n"
            "1 2 3 4\n");
  EXPECT_EQ(g.rounds, 2);
  EXPECT_EQ(g.target->progress[T::slot_score], 20 + 520 + 2 * 40);
  ASSERT_EQ(g.screen->needing_end.size(), 1u);
  const ToolNeeding& run = g.screen->needing_end[0];
  EXPECT_EQ(run.type, doing_wheel_line);
  EXPECT_EQ(run.point, (VRK_CellPoint{1, 1}));
  EXPECT_EQ(run.direction, 1);  // toward the line on its right
  EXPECT_TRUE(g.screen->needing.empty());
}

}  // namespace
