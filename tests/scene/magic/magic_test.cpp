// Boosters on the board and the swap-by-drag input on the engine at 60 frames a second: each booster on a
// small board (the cells it hits, its delay, what it refuses, what it spends), the exchange booster's two
// taps, the swap input's selection, drag directions and refusals, a swap that makes a line, and the bomb
// timers' countdown on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/VRK_CandyMagic.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "model/VRK_VRK_CandyTask.h"
#include "plat/event.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "scene/move/move_fixture.h"
#include "support/board_text.h"

namespace {

using move_test::frames;

// Adds the helpers shared by the booster and swap tests. The inherited tap goes through
// VRK_do_touch_apptype_2 and touch_at through VRK_do_touch_apptype_1, so the tests choose the
// input by the helper they call.
class Boosters : public move_test::MoveDriver {
 protected:
  // Arms the booster with one use owned.
  VRK_VRK_CandyMagicOne& arm(const char* name) {
    // The reference points at the entry held by g->magic, so a test sees the booster being spent
    // through it. Arming one booster does not disarm another.
    VRK_VRK_CandyMagicOne& b = *g->magic->of_get_magic(name);
    b.count = 1;
    b.doing_wait_touch = true;
    return b;
  }
  std::string board() const { return board_text::dump(*g->screen); }
  // The cells holding a clear record, as a text of x and . (top row first).
  std::string recorded() const {
    // Rows run from the highest index down, so the last line of the text is row 0. For example, a
    // record at (2, 1) on four rows is the second mark of the second line.
    std::string out;
    const VRK_CandyScreen& s = *g->screen;
    for (int r = s.rows - 1; r >= 0; --r) {
      for (int c = 0; c < s.cols; ++c) {
        out += s.clear_records[r][c].reasons.empty() ? "." : "x";
        out += c + 1 < s.cols ? " " : "\n";
      }
    }
    return out;
  }
  // A touch at a point of board space: beginning, or moving.
  void touch_at(plat::Vec2 at, bool moved) {
    plat::Touch touch;
    // A touch carries a world position, so the board point is converted through symbol_root first.
    touch.location = panel->symbol_root->to_world(at);
    panel->VRK_do_touch_apptype_1(&touch, moved);
  }
  void touch_cell(int row, int col, bool moved) { touch_at(panel->cell_centre(row, col), moved); }
};

// The bottom line is row 0, which puts the G at (1, 2) and the two 0s at (0, 0) and (0, 3). No two
// neighbours share a colour, so a plain tap finds no group and what is cleared comes from the
// booster.
const char* kBoard =
    "1 2 3 1\n"
    "2 3 1 2\n"
    "3 1 G 3\n"
    "0 4 3 0\n";

// ---- One booster ----

struct BoosterCase {
  const char* name;
  VRK_CellPoint cell;
  const char* hits;   // the cells recorded right after the tap
  double delay;       // the round after it
  const char* after;  // the board once the cells are gone
  // Counted from the tap, like the delay, and not smaller than it, because the test steps the
  // difference between the two.
  double cleared_at;  // when they are gone
};

class OneBooster : public Boosters, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(OneBooster, HitsItsCellsAndStartsTheRoundAfterItsDelay) {
  const BoosterCase& c = GetParam();
  VRK_PanelGame& p = level(kBoard);
  VRK_VRK_CandyMagicOne& b = arm(c.name);
  // Starting values other than 0 make both effects visible: the use count goes from 2 to 3 and the
  // move score from 7 back to 0.
  g->task->today_real_use_magic = 2;
  g->target->move_score = 7;
  const std::string before = board();
  tap(c.cell.row, c.cell.col);

  EXPECT_EQ(recorded(), c.hits);
  EXPECT_FALSE(b.doing_wait_touch);
  EXPECT_EQ(b.count, 0) << "one use spent";
  EXPECT_EQ(g->task->today_real_use_magic, 3);
  EXPECT_EQ(g->moves_left, 20) << "a booster takes no move";
  EXPECT_TRUE(p.locked);
  EXPECT_EQ(g->target->move_score, 0);
  EXPECT_DOUBLE_EQ(MoveSteps::booster_delay(c.name), c.delay);

  // A delay of 0.5 s is 30 frames, so the round must be absent after 29 and present after one
  // more.
  harness.step_frames(frames(c.delay) - 1);
  EXPECT_EQ(g->target->move_rounds, 0) << "no round before the delay";
  harness.step_frames(1);
  EXPECT_EQ(g->target->move_rounds, 1) << "the round at " << c.delay << " s";
  // For the same-colour booster this is 18 - 12 = 6 further frames, and for the other two it is
  // none. The emptied cells still show as dots because the fall has not begun.
  harness.step_frames(frames(c.cleared_at) - frames(c.delay));
  EXPECT_EQ(board(), c.after);
  EXPECT_NE(board(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OneBooster,
    ::testing::Values(
        // The hammer: the one cell.
        BoosterCase{"hammer", {2, 1}, ". . . .\n. x . .\n. . . .\n. . . .\n", 0.5,
                    "1 2 3 1\n2 . 1 2\n3 1 G 3\n0 4 3 0\n", 0.5},
        // The cross: the column and the rest of the row, the goods left alone.
        BoosterCase{"cross", {1, 1}, ". x . .\n. x . .\nx x . x\n. x . .\n", 0.2,
                    "1 . 3 1\n2 . 1 2\n. . G .\n0 . 3 0\n", 0.2},
        // Same colour: a colour bomb's activation on 0 in the first round, its cells in the next.
        BoosterCase{"same", {0, 0}, ". . . .\n. . . .\n. . . .\n. . . .\n", 0.2,
                    "1 2 3 1\n2 3 1 2\n3 1 G 3\n. 4 3 .\n", 0.3}),
    [](const ::testing::TestParamInfo<BoosterCase>& info) { return std::string(info.param.name); });

TEST_F(Boosters, SameQueuesAColourBombAimedAtEveryCellOfTheTappedColour) {
  level(kBoard);
  arm(booster_name::same);
  tap(0, 3);
  // The queue is read before any frame is stepped, while the record still waits for its round. The
  // targets include the tapped cell itself and are listed row by row.
  ASSERT_EQ(g->screen->needing.size(), 1u);
  const ToolNeeding& record = g->screen->needing.front();
  EXPECT_EQ(record.type, doing_same);
  EXPECT_EQ(record.point, (VRK_CellPoint{0, 3}));
  EXPECT_EQ(record.same_colour, 0);
  EXPECT_EQ(record.same_targets, (std::vector<VRK_CellPoint>{{0, 0}, {0, 3}}));
}

struct Refused {
  // Names the test. The booster's name would not do, since same and hammer appear twice and gtest
  // needs distinct names within a suite.
  const char* label;
  const char* name;
  VRK_CellPoint cell;
};

class RefusedBooster : public Boosters, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedBooster, ChangesNothingAndStaysArmed) {
  const Refused& c = GetParam();
  VRK_PanelGame& p = level(
      "1 2 3 #\n"
      "2 S 1 2\n"
      "3 1 X 3\n"
      "0 4 3 0\n");
  VRK_VRK_CandyMagicOne& b = arm(c.name);
  const std::string before = board();
  // The refusal is checked at three depths: the booster's own click, the touch step that looks for
  // an armed booster, and a full tap. The last argument is the caller's own refusal, false here so
  // that the booster has to decide.
  EXPECT_FALSE(p.VRK_do_magic_clicked(b, c.cell.row, c.cell.col, false));
  EXPECT_FALSE(p.VRK_do_touch_apptype_1_magic(c.cell.row, c.cell.col, false));
  // A tap is aimed at a cell's centre, so the case off the board makes only the two direct calls.
  if (g->screen->is_on_board(c.cell)) tap(c.cell.row, c.cell.col);
  EXPECT_TRUE(b.doing_wait_touch);
  EXPECT_EQ(b.count, 1);
  // A plain tap without an action would lock the board for a tenth of a second. In the Reset case
  // the tapped 0 has no equal neighbour, so the open board shows that a refused booster tap is not
  // passed on as a plain one.
  EXPECT_FALSE(p.locked);
  EXPECT_TRUE(g->screen->needing.empty());
  // One second is longer than the longest booster delay in the table above, 0.5 s, so a round
  // started by mistake would show.
  harness.step_frames(frames(1.0));
  EXPECT_EQ(board(), before);
  EXPECT_EQ(g->target->move_rounds, 0);
  EXPECT_EQ(g->moves_left, 20);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedBooster,
                         ::testing::Values(Refused{"SameOnAColourBomb", booster_name::same, {2, 1}},
                                           Refused{"SameOnAStone", booster_name::same, {1, 2}},
                                           Refused{"Reset", booster_name::reset, {0, 0}},
                                           Refused{"OffTheBoard", booster_name::hammer, {-1, 0}},
                                           Refused{"NotPlayable", booster_name::hammer, {3, 3}}),
                         [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.label); });

TEST_F(Boosters, ARefusingCallerRefusesEveryBooster) {
  VRK_PanelGame& p = level(kBoard);
  for (const char* name : {booster_name::hammer, booster_name::cross, booster_name::same}) {
    VRK_VRK_CandyMagicOne& b = arm(name);
    EXPECT_FALSE(p.VRK_do_magic_clicked(b, 0, 0, true)) << name;
    EXPECT_FALSE(p.VRK_do_touch_apptype_1_magic(0, 0, true)) << name;
    EXPECT_TRUE(b.doing_wait_touch) << name;
    // Without this the earlier boosters would stay armed, and the touch step for the next name
    // would find more than one waiting.
    b.doing_wait_touch = false;
  }
  EXPECT_EQ(recorded(), ". . . .\n. . . .\n. . . .\n. . . .\n");
}

TEST_F(Boosters, AHammerOnACellItLeavesAloneStillSpendsAndStartsAnEmptyRound) {
  VRK_PanelGame& p = level(
      "1 2 3 1\n"
      "2 3 1 2\n"
      "3 1w2 2 3\n"
      "0 4 3 0\n");
  VRK_VRK_CandyMagicOne& b = arm(booster_name::hammer);
  const std::string before = board();
  // Spending follows the accepted tap and not the hit: the use is gone and the board locks at
  // once, and 30 frames later a round is counted although no cell changes.
  EXPECT_TRUE(p.VRK_do_touch_apptype_1_magic(1, 1, false));
  EXPECT_EQ(b.count, 0);
  EXPECT_TRUE(p.locked);
  harness.step_frames(frames(0.5));
  EXPECT_EQ(g->target->move_rounds, 1);
  EXPECT_EQ(board(), before) << "the round clears nothing";
}

TEST_F(Boosters, AnUnarmedBoosterNeverTakesTheTap) {
  VRK_PanelGame& p = level(kBoard);
  VRK_VRK_CandyMagicOne& b = arm(booster_name::hammer);
  // The booster still has a use; it is the waiting flag that decides whether it takes the tap.
  b.doing_wait_touch = false;
  EXPECT_FALSE(p.VRK_do_touch_apptype_1_magic(2, 1, false));
  tap(2, 1);  // a lone candy: the tap's own refusal
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(recorded(), ". . . .\n. . . .\n. . . .\n. . . .\n");
}

TEST_F(Boosters, TheTutorialGateRefusesTheBoosterTap) {
  VRK_PanelGame& p = level(kBoard);
  VRK_VRK_CandyMagicOne& b = arm(booster_name::hammer);
  // The lesson names one booster and the cells it may be used on. The tap at (2, 1) is refused and
  // leaves the hammer armed, while the one at (0, 0) passes and empties the name.
  g->screen->helping_magic_gaming = booster_name::hammer;
  g->screen->helping_magic_points = {VRK_CellPoint{0, 0}};
  EXPECT_FALSE(p.VRK_do_touch_apptype_1_magic(2, 1, false));
  EXPECT_TRUE(b.doing_wait_touch);
  EXPECT_TRUE(p.VRK_do_touch_apptype_1_magic(0, 0, false));
  EXPECT_EQ(g->screen->helping_magic_gaming, "") << "the lesson is taught";
}

// ---- The exchange booster ----

TEST_F(Boosters, TheExchangeSwapsItsTwoSelectionsAndPlaysTheLineTheyMake) {
  VRK_PanelGame& p = level(
      "1 2 3 1\n"
      "2 3 1 2\n"
      "3 1 0 3\n"
      "0 0 2 0\n");
  VRK_VRK_CandyMagicOne& b = arm(booster_name::exchange);
  // The sprite of the 0 above the gap in the bottom row. Keeping the pointer lets the test tell a
  // moved sprite from one that was only redrawn.
  VRK_SpriteCandy* moving = p.sp_candy[1][2];
  tap(0, 2);
  EXPECT_EQ(p.selected, (std::vector<VRK_CellPoint>{{0, 2}}));
  EXPECT_EQ(p.selection_frames.size(), 1u);
  EXPECT_TRUE(b.doing_wait_touch) << "the first selection is no act";
  tap(0, 2);
  EXPECT_EQ(p.selected.size(), 1u) << "the same cell again is no second selection";
  tap(1, 2);
  EXPECT_TRUE(p.selected.empty());
  EXPECT_FALSE(b.doing_wait_touch);
  EXPECT_EQ(b.count, 0);
  EXPECT_EQ(p.sp_candy[0][2], moving) << "the sprites change places";
  EXPECT_EQ(board(), "1 2 3 1\n2 3 1 2\n3 1 2 3\n0 0 0 0\n");
  EXPECT_EQ(recorded(), ". . . .\n. . . .\n. . . .\nx x x x\n") << "the full row is found at once";
  EXPECT_TRUE(p.locked);
  // The slide is over by frame 11. Six more frames reach frame 17, still before the flash, and the
  // next one is the round at 0.3 s, frame 18. The round is counted only after the flash has run
  // its 108 frames.
  harness.step_frames(frames(0.18));
  EXPECT_EQ(moving->position(), p.cell_centre(0, 2));
  harness.step_frames(frames(0.3) - frames(0.18) - 1);
  EXPECT_FALSE(p.line_flash_done);
  harness.step_frames(1);
  EXPECT_TRUE(p.line_flash_done) << "the round at 0.3 s flashes the full row";
  harness.step_frames(frames(1.8));
  EXPECT_EQ(g->target->move_rounds, 1);
}

TEST_F(Boosters, AnExchangeThatMakesNoClearSpendsTheBoosterAndStartsNoRound) {
  VRK_PanelGame& p = level(kBoard);
  VRK_VRK_CandyMagicOne& b = arm(booster_name::exchange);
  tap(3, 0);
  tap(0, 3);  // any two movable colour pieces, near or far
  EXPECT_EQ(board(), "0 2 3 1\n2 3 1 2\n3 1 G 3\n0 4 3 1\n");
  EXPECT_EQ(b.count, 0);
  EXPECT_FALSE(b.doing_wait_touch);
  // The board is unlocked at the end of a played move. No round starts here, so a lock left behind
  // would have nothing to lift it.
  EXPECT_FALSE(p.locked);
  harness.step_frames(frames(1.0));
  EXPECT_EQ(g->target->move_rounds, 0);
}

TEST_F(Boosters, TheExchangeSelectsOnlyMovableColourPieces) {
  VRK_PanelGame& p = level(
      "1 2 3 1\n"
      "2 S 1 2\n"
      "3 1L1 X 3\n"
      "0 4 3 0\n");
  arm(booster_name::exchange);
  // These are the colour bomb, the 1 marked L1 and the stone. One armed booster serves for the
  // three taps, because a refused cell is not kept as a first selection.
  for (const VRK_CellPoint cell : {VRK_CellPoint{2, 1}, VRK_CellPoint{1, 1}, VRK_CellPoint{1, 2}}) {
    tap(cell.row, cell.col);
    EXPECT_TRUE(p.selected.empty()) << cell.row << "," << cell.col;
  }
}

// ---- The exchange of two cells ----

TEST_F(Boosters, AnExchangeWithACellWithoutASpriteOrOffTheBoardChangesNeitherCell) {
  VRK_PanelGame& p = level(kBoard);
  p.sp_candy[0][1] = nullptr;  // the sprite stays on its parent
  p.VRK_VRK_do_exchange(VRK_CellPoint{0, 1}, VRK_CellPoint{0, 2});
  // Columns run from 0 to 3, so (0, 4) is just past the edge. The comparison after it covers this
  // call and the one before.
  p.VRK_VRK_do_exchange(VRK_CellPoint{0, 3}, VRK_CellPoint{0, 4});
  EXPECT_EQ(board(), board_text::dump(*view_test::make_board(kBoard)));
  // A valid exchange on the same panel, 0 and 3 in the first column, shows that the two calls
  // above were refused and that the function does act on good cells.
  p.VRK_VRK_do_exchange(VRK_CellPoint{0, 0}, VRK_CellPoint{1, 0});
  EXPECT_EQ(board(), "1 2 3 1\n2 3 1 2\n0 1 G 3\n3 4 3 0\n");
}

// ---- The swap input ----

const char* kSwap =
    "1 2 3 1\n"
    "2 3 1 2\n"
    "3 1 0 3\n"
    "0 0 2 1\n";

TEST_F(Boosters, ASwapOntoTheNeighbourThatMakesALinePlaysItAsAMove) {
  VRK_PanelGame& p = level(kSwap);
  touch_cell(0, 2, false);
  EXPECT_EQ(p.selected, (std::vector<VRK_CellPoint>{{0, 2}}));
  EXPECT_NE(p.touch_light, nullptr) << "the light stays";
  // The swap is played by the moving touch itself, without waiting for the finger to lift. The 0
  // comes down to complete three in the bottom row, and unlike a booster this costs a move, 20 to
  // 19.
  touch_cell(1, 2, true);
  EXPECT_TRUE(p.locked);
  EXPECT_TRUE(p.selected.empty());
  EXPECT_EQ(g->moves_left, 19);
  EXPECT_EQ(g->target->valid_taps, 1);
  EXPECT_EQ(board(), "1 2 3 1\n2 3 1 2\n3 1 2 3\n0 0 0 1\n");
  EXPECT_EQ(recorded(), ". . . .\n. . . .\n. . . .\nx x x .\n");
  // The first round is due at frame 6: five frames leave the count at 0, and the sixth empties the
  // three cells.
  harness.step_frames(frames(0.1) - 1);
  EXPECT_EQ(g->target->move_rounds, 0);
  harness.step_frames(1);
  EXPECT_EQ(board(), "1 2 3 1\n2 3 1 2\n3 1 2 3\n. . . 1\n");
}

struct Drag {
  const char* label;
  float dx, dy;  // from the touch's start, in cell widths
  VRK_CellPoint partner;
};

class SwapDrag : public Boosters, public ::testing::WithParamInterface<Drag> {};

TEST_P(SwapDrag, PicksTheNeighbourInTheDragsDirection) {
  const Drag& d = GetParam();
  // The 1 at (2, 2) makes a line with whichever neighbour it swaps with.
  VRK_PanelGame& p = level(
      "2 3 4 2 3\n"
      "1 1 0 1 4\n"
      "3 2 1 0 2\n"
      "4 1 3 1 1\n"
      "2 3 4 2 3\n");
  const VRK_CellPoint s{2, 2};
  const plat::Vec2 start = p.cell_centre(s.row, s.col);
  touch_at(start, false);
  // The longer side of the drag picks the axis and its sign picks the neighbour: (0.1, 0.3) goes
  // up and (0.3, -0.1) goes right. With equal sides, as in (0.2, 0.2), the sideways direction
  // wins.
  touch_at({start.x + d.dx * p.cell_width, start.y + d.dy * p.cell_width}, true);
  // Read before any frame is stepped, since the first round would empty the line. The spent move
  // alone would not show the direction, because a swap with any of the four neighbours makes a
  // line.
  const VRK_CandyCell& moved = *g->screen->cells[d.partner.row][d.partner.col];
  EXPECT_EQ(moved.symbol, 1) << "the candy of (2, 2) went to the partner";
  EXPECT_EQ(g->moves_left, 19);
}

INSTANTIATE_TEST_SUITE_P(Table, SwapDrag,
                         ::testing::Values(Drag{"Up", 0.1f, 0.3f, {3, 2}}, Drag{"Down", -0.1f, -0.3f, {1, 2}},
                                           Drag{"Left", -0.3f, 0.1f, {2, 1}}, Drag{"Right", 0.3f, -0.1f, {2, 3}},
                                           Drag{"TieGoesAcross", 0.2f, 0.2f, {2, 3}}),
                         [](const ::testing::TestParamInfo<Drag>& info) { return std::string(info.param.label); });

TEST_F(Boosters, AFirstDragOfLessThanFivePercentOfACellDropsTheSelection) {
  VRK_PanelGame& p = level(kSwap);
  const plat::Vec2 start = p.cell_centre(0, 2);
  touch_at(start, false);
  // 0.04 of a cell is below the limit, so the selection is lost. The next touch aims at the
  // partner that would make a line, which shows that the lost selection is what stops it.
  touch_at({start.x, start.y + 0.04f * p.cell_width}, true);
  EXPECT_TRUE(p.selected.empty());
  touch_cell(1, 2, true);  // nothing selected any more
  EXPECT_EQ(g->moves_left, 20);
  EXPECT_FALSE(p.locked);
}

TEST_F(Boosters, ASwapWithoutAnActionPlaysTheRefusedSwapAndLocksForHalfASecond) {
  VRK_PanelGame& p = level(kSwap);
  // Set above 0 so that the reset can be seen: a refused swap ends the run of valid taps although
  // it takes no move.
  g->target->valid_taps = 2;
  touch_cell(2, 0, false);
  touch_cell(2, 1, true);
  EXPECT_TRUE(p.locked);
  EXPECT_TRUE(p.selected.empty());
  EXPECT_EQ(g->moves_left, 20);
  EXPECT_EQ(g->target->valid_taps, 0);
  // The lock lasts 30 frames, so it must hold after 29. By then the board must read as it did
  // before the swap.
  harness.step_frames(frames(0.5) - 1);
  EXPECT_TRUE(p.locked);
  harness.step_frames(1);
  EXPECT_FALSE(p.locked);
  EXPECT_EQ(board(), board_text::dump(*view_test::make_board(kSwap)));
}

TEST_F(Boosters, AWallBetweenTheTwoDropsTheSwap) {
  VRK_PanelGame& p = level(kSwap);
  // The wall is on the upper side of (0, 2), between it and (1, 2). Without it this swap makes a
  // line, so the wall alone stops the move. Unlike a swap that makes no line, it leaves the board
  // unlocked.
  g->screen->cells[0][2]->bar_up = true;
  g->target->valid_taps = 2;
  touch_cell(0, 2, false);
  touch_cell(1, 2, true);
  EXPECT_TRUE(p.selected.empty());
  EXPECT_FALSE(p.locked);
  EXPECT_EQ(g->moves_left, 20);
  EXPECT_EQ(g->target->valid_taps, 0);
}

TEST_F(Boosters, TheSwapInputSelectsOnlyWhatCanMoveAndWhatTheGateLetsThrough) {
  VRK_PanelGame& p = level(
      "1 2 3 1\n"
      "2 3 1 2\n"
      "3 1 X 3\n"
      "0 0 2 1\n");
  touch_cell(1, 2, false);
  EXPECT_TRUE(p.selected.empty()) << "a stone cannot move";
  g->screen->help_on = true;
  // Only (0, 0) is let through, in both the mask and the point list. The 2 at (0, 2) could move,
  // so its refusal comes from the gate.
  g->screen->help_mask[0][0] = 1;
  g->screen->help_points = {VRK_CellPoint{0, 0}};
  touch_cell(0, 2, false);
  EXPECT_TRUE(p.selected.empty()) << "the gate";
  touch_cell(0, 0, false);
  EXPECT_EQ(p.selected, (std::vector<VRK_CellPoint>{{0, 0}}));
}

TEST_F(Boosters, AnArmedBoosterTakesTheSwapInputsTouch) {
  VRK_PanelGame& p = level(kBoard);
  VRK_VRK_CandyMagicOne& b = arm(booster_name::hammer);
  // The beginning of the touch is enough to use the hammer. No selection is left, so a drag that
  // follows has nothing to swap.
  touch_cell(2, 1, false);
  EXPECT_EQ(b.count, 0);
  EXPECT_TRUE(p.selected.empty());
  EXPECT_EQ(recorded(), ". . . .\n. x . .\n. . . .\n. . . .\n");
}

// ---- The bomb timers on their own ----

TEST_F(Boosters, TheBombTimersCountDownOneMoveUnlessTheyAppearedInIt) {
  VRK_PanelGame& p = level(
      "1T3 2 3 1\n"
      "2 3T1 1 2\n"
      "3 1 2T0 3\n"
      "0 0 2T5 1\n");
  // A new cell's timer counts from the next move; these were placed before it, but (0, 2).
  for (auto& row : g->screen->cells) {
    for (auto& cell : row) cell->timer_flag = false;
  }
  g->screen->cells[0][2]->timer_flag = true;
  // Called directly, so no tap or round takes part in the counts. A flagged timer is passed over
  // once and loses its flag, which is why the one at (0, 2) reads 5 after this call and 4 after
  // the next.
  p.do_reduce_bomb_timer();
  const VRK_CandyScreen& s = *g->screen;
  EXPECT_EQ(s.cells[3][0]->timer_moves, 2);
  EXPECT_EQ(s.cells[2][1]->timer_moves, 0);
  EXPECT_EQ(s.cells[1][2]->timer_moves, 0) << "not below 0";
  EXPECT_EQ(s.cells[0][2]->timer_moves, 5) << "placed in this move";
  EXPECT_FALSE(s.cells[0][2]->timer_flag);
  p.do_reduce_bomb_timer();
  EXPECT_EQ(s.cells[0][2]->timer_moves, 4);
}

}  // namespace
