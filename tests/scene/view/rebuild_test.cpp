// Rebuilding the sprites of one cell from the board: what leaves at once, what leaves animated and when,
// and what the new sprites are, asserted on the scene-tree dump frame by frame (60 frames a second).
#include <gtest/gtest.h>

#include "plat/harness.h"
#include "plat/ref.h"
#include "scene/VRK_SpriteCandy.h"
#include "view_fixture.h"

namespace {

// A 4 x 3 board (cell 115, so cell (r, c) spans x 67.5 + 115 c, y 125 + 115 r on a 480 x 800 screen) with
// one piece at (1, 1) and a free cell around it.
constexpr const char* kOnePiece = ". . .\n. . .\n. %s .\n. . .\n";

std::string one_piece(const std::string& token) {
  char text[128];
  std::snprintf(text, sizeof text, kOnePiece, token.c_str());
  return text;
}

class Rebuild : public view_test::ViewFixture {
 protected:
  VRK_CandyCell& cell(int row, int col) { return *g->screen->cells[row][col]; }
  std::string pieces() const { return plat::Harness::dump(panel->symbol_root); }
  bool attached(plat::Node* node) const { return node->parent() != nullptr; }
};

constexpr const char* kRoot = "Sprite \"\" z=1 rect=(67.5,125,128,128) visible=1 opacity=255 file=pic/pic_128.png\n";

TEST_F(Rebuild, SamePieceIsReplacedAtOnce) {
  VRK_PanelGame& p = build(one_piece("2"));
  const std::string expected = std::string(kRoot) +
                               "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f2.png\n";
  EXPECT_EQ(pieces(), expected);
  plat::RefPtr<VRK_SpriteCandy> old(p.sp_candy[1][1]);
  EXPECT_EQ(old->symbol_code, 2);
  EXPECT_EQ(old->frame_name, "f2.png");
  p.VRK_of_init_symbol_single(1, 1);
  EXPECT_FALSE(attached(old.get()));
  EXPECT_NE(p.sp_candy[1][1], old.get());
  EXPECT_EQ(pieces(), expected);
}

TEST_F(Rebuild, ClearedPieceFliesToItsTargetOrShrinksIn03Seconds) {
  struct Case {
    const char* token;
    VRK_CellPoint target;
    const char* leaving;  // the dump of the leaving candy after 17 frames
  };
  const Case cases[] = {
      // Flies to (3, 2): after 17 of 18 frames it is 17/18 of the way from (1, 1).
      {"2", {3, 2}, "  SpriteCandy \"\" z=1 rect=(291.11,457.22,115,115) visible=1 opacity=255 frame=f2.png actions=Sequence\n"},
      // No target (or one off the board): shrinks about its centre.
      {"2", {-1, -1}, "  SpriteCandy \"\" z=1 rect=(236.81,294.31,6.39,6.39) visible=1 opacity=255 frame=f2.png actions=Sequence\n"},
      {"2", {4, 1}, "  SpriteCandy \"\" z=1 rect=(236.81,294.31,6.39,6.39) visible=1 opacity=255 frame=f2.png actions=Sequence\n"},
  };
  for (const Case& c : cases) {
    VRK_PanelGame& p = build(one_piece(c.token));
    plat::RefPtr<VRK_SpriteCandy> old(p.sp_candy[1][1]);
    cell(1, 1).symbol = VRK_CandyCell::symbol_empty;
    g->screen->combine_targets[1][1] = c.target;
    p.VRK_of_init_symbol_single(1, 1);
    EXPECT_EQ(p.sp_candy[1][1], nullptr);
    harness.step_frames(17);
    EXPECT_EQ(pieces(), kRoot + std::string(c.leaving)) << c.target.row << "," << c.target.col;
    harness.step_frames(1);
    EXPECT_FALSE(attached(old.get()));
    EXPECT_EQ(pieces(), kRoot);
  }
}

TEST_F(Rebuild, PiecesThatAreNoCandyLeaveAtOnce) {
  // A stone, goods, a bug, a move stone, chocolate: only pieces 0..8 (candies, colour bombs, wheels) leave
  // animated.
  for (const char* token : {"X2", "G", "U", "M", "C"}) {
    VRK_PanelGame& p = build(one_piece(token));
    plat::RefPtr<VRK_SpriteCandy> old(p.sp_candy[1][1]);
    ASSERT_TRUE(old) << token;
    cell(1, 1).symbol = VRK_CandyCell::symbol_empty;
    g->screen->combine_targets[1][1] = {3, 2};
    p.VRK_of_init_symbol_single(1, 1);
    EXPECT_FALSE(attached(old.get())) << token;
    EXPECT_EQ(pieces(), kRoot) << token;
  }
}

TEST_F(Rebuild, ClearedJellyLingers02SecondsAWornOneIsSwappedAtOnce) {
  VRK_PanelGame& p = build(one_piece("2J2"));
  plat::RefPtr<plat::Sprite> two(p.sp_jelly[1][1]);
  EXPECT_EQ(two->frame_name(), "jelly2.png");
  cell(1, 1).jelly = 1;
  p.VRK_of_init_symbol_single(1, 1);
  EXPECT_FALSE(attached(two.get()));
  plat::RefPtr<plat::Sprite> one(p.sp_jelly[1][1]);
  EXPECT_EQ(one->frame_name(), "jelly1.png");
  EXPECT_EQ(plat::Harness::dump(p.layer_jelly),
            "Sprite \"\" z=2 rect=(67.5,125,128,128) visible=1 opacity=255 frame=batch_back_128.png\n"
            "  Sprite \"\" z=0 rect=(182.5,240,115,115) visible=1 opacity=255 frame=jelly1.png\n");

  cell(1, 1).jelly = 0;
  p.VRK_of_init_symbol_single(1, 1);
  EXPECT_EQ(p.sp_jelly[1][1], nullptr);
  harness.step_frames(11);
  EXPECT_TRUE(attached(one.get()));
  harness.step_frames(1);
  EXPECT_FALSE(attached(one.get()));
}

TEST_F(Rebuild, ColourChangeShrinksTheOldCandyFrom02To04AndGrowsTheNewFrom04To06) {
  VRK_PanelGame& p = build(one_piece("2~3"));
  plat::RefPtr<VRK_SpriteCandy> old(p.sp_candy[1][1]);
  const float s = p.symbol_scale_x;
  ASSERT_TRUE(cell(1, 1).do_color2());
  p.colour_changing = true;
  p.VRK_of_init_symbol_single(1, 1);
  VRK_SpriteCandy* now = p.sp_candy[1][1];
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->frame_name, "f3.png");
  EXPECT_EQ(plat::Harness::dump(now),
            "SpriteCandy \"\" z=1 rect=(240,297.5,0,0) visible=1 opacity=255 frame=f3.png actions=Sequence\n"
            "  Sprite \"\" z=4 rect=(240,297.5,0,0) visible=1 opacity=255 frame=change.png\n");
  struct Step {
    int frame;
    float old_scale, new_scale;
    bool old_there;
  };
  const Step steps[] = {
      {12, s, 0, true},           // 0.2 s: the old candy starts to shrink
      {18, s / 2, 0, true},       // 0.3 s: half way
      {23, s / 12, 0, true},      // one frame before its end
      {24, 0, 0, false},          // 0.4 s: gone; the new one starts to grow
      {30, 0, s / 2, false},      // 0.5 s
      {36, 0, s, false},          // 0.6 s: grown
  };
  int at = 0;
  for (const Step& step : steps) {
    harness.step_frames(step.frame - at);
    at = step.frame;
    EXPECT_EQ(attached(old.get()), step.old_there) << "frame " << step.frame;
    if (step.old_there) {
      EXPECT_NEAR(old->scale_x(), step.old_scale, 1e-5) << "frame " << step.frame;
    }
    EXPECT_NEAR(now->scale_x(), step.new_scale, 1e-5) << "frame " << step.frame;
    EXPECT_NEAR(now->scale_y(), step.new_scale, 1e-5) << "frame " << step.frame;
  }
  EXPECT_EQ(now->running_action_count(), 0u);
}

TEST_F(Rebuild, AnotherColourWithoutTheDriverFlagShrinksTheOldCandyAndShowsTheNewAtOnce) {
  for (const char* token : {"2~3", "S"}) {
    VRK_PanelGame& p = build(one_piece(token));
    plat::RefPtr<VRK_SpriteCandy> old(p.sp_candy[1][1]);
    cell(1, 1).symbol = 3;
    cell(1, 1).tool = 0;
    p.VRK_of_init_symbol_single(1, 1);
    EXPECT_NEAR(p.sp_candy[1][1]->scale_x(), p.symbol_scale_x, 1e-6) << token;
    EXPECT_EQ(p.sp_candy[1][1]->running_action_count(), 0u) << token;
    harness.step_frames(17);
    EXPECT_TRUE(attached(old.get())) << token;
    harness.step_frames(1);
    EXPECT_FALSE(attached(old.get())) << token;
  }
}

TEST_F(Rebuild, RequestsOffTheBoardOrOnCellsWithoutPiecesDoNothing) {
  VRK_PanelGame& p = build("N2 . .\n. . .\n# 1 .\n. . .\n");
  const std::string before = plat::Harness::dump(p.board_root);
  for (VRK_CellPoint at : {VRK_CellPoint{-1, 0}, VRK_CellPoint{0, -1}, VRK_CellPoint{4, 0}, VRK_CellPoint{0, 3},
                           VRK_CellPoint{1, 0}, VRK_CellPoint{3, 0}}) {
    cell(1, 0).symbol = 2;  // a hole never gets a piece's sprite
    cell(3, 0).symbol = 2;
    p.VRK_of_init_symbol_single(at.row, at.col);
    p.VRK_of_reset_wind_single(at.row, at.col);
  }
  EXPECT_EQ(plat::Harness::dump(p.board_root), before);
}

}  // namespace

namespace {

// The sprites a cell gets, as the dump of the candy layer below its root. Positions on a candy are in its
// own 128-unit space: (64, 64) is its centre.
TEST_F(Rebuild, SpritesOfOneCell) {
  struct Case {
    const char* token;
    bool line_movie;
    const char* sprites;
  };
  const Case cases[] = {
      {"2T3", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f2.png\n"
       "    Sprite \"\" z=1 rect=(211.25,268.75,57.5,57.5) visible=1 opacity=255 frame=bomb_timer_frame.png\n"
       "    Sprite \"\" z=1 rect=(244.49,249.88,43.12,43.12) visible=1 opacity=255 frame=num3.png\n"},
      {"19", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f1.png\n"
       "    Sprite \"\" z=1 rect=(222.03,286.72,64.69,50.31) visible=1 opacity=255 frame=add5moves.png\n"},
      {"08", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f0.png\n"
       "    Sprite \"\" z=1 rect=(222.03,286.72,64.69,50.31) visible=1 opacity=255 frame=add5seconds.png\n"},
      {"1V", false, "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=col_tool.png\n"},
      // With the line movie on, the line runs across a row piece and, turned, along a column piece.
      {"1H", true,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=row_tool.png\n"
       "    Sprite \"\" z=2 rect=(182.5,283.12,115,28.75) visible=1 opacity=255 frame=symbol_line0.png actions=RepeatForever\n"},
      {"1V", true,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=col_tool.png\n"
       "    Sprite \"\" z=2 rect=(225.62,240,28.75,115) visible=1 opacity=255 frame=symbol_line0.png actions=RepeatForever\n"},
      {"2c1", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f2.png\n"
       "    Sprite \"\" z=3 rect=(217,229.58,74.75,74.75) visible=1 opacity=255 frame=coin1.png\n"},
      {"3c2", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f3.png\n"
       "    Sprite \"\" z=3 rect=(217,229.58,74.75,74.75) visible=1 opacity=255 frame=coin2.png\n"},
      {"0~1", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f0.png\n"
       "    Sprite \"\" z=4 rect=(182.5,240,115,115) visible=1 opacity=255 frame=change.png\n"},
      {"0B*", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=target_bomb.png actions=RepeatForever\n"},
      // A coloured block's quarter with one hit left shows only the block's frame; with 3, also "stone2".
      {"P1", false,
       "  Sprite \"\" z=-1 rect=(211.25,268.75,115,115) visible=1 opacity=255 frame=pie_frame.png\n"
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=batch_back_128.png\n"},
      {"P3", false,
       "  Sprite \"\" z=-1 rect=(211.25,268.75,115,115) visible=1 opacity=255 frame=pie_frame.png\n"
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=batch_back_128.png\n"
       "    Sprite \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=stone2.png\n"},
      // A bug is raised over the other pieces and plays its look; chocolate plays its look of its level.
      {"U", false,
       "  SpriteCandy \"\" z=10 rect=(182.5,240,115,115) visible=1 opacity=255 frame=move_stone_bug.png\n"
       "    Node \"node_bug\" z=0 rect=(240,297.5,0,0) visible=1 opacity=255 actions=Timeline\n"
       "      Sprite \"sprite_germ\" z=0 rect=(240,297.5,0,0) visible=1 opacity=255 file=ui/germ_3.png\n"},
      {"C", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=batch_back_128.png\n"
       "    Node \"node_bingdu\" z=0 rect=(240,297.5,0,0) visible=1 opacity=255 actions=Timeline\n"
       "      Sprite \"sprite_germ\" z=0 rect=(240,297.5,0,0) visible=1 opacity=255 file=ui/germ_1.png\n"},
      {"3L2O1w2", false,
       "  SpriteCandy \"\" z=1 rect=(182.5,240,115,115) visible=1 opacity=255 frame=f3.png\n"
       "  Sprite \"\" z=2 rect=(182.5,240,115,115) visible=1 opacity=255 frame=oil1.png\n"
       "  Sprite \"\" z=3 rect=(182.5,240,115,115) visible=1 opacity=255 frame=lock2.png\n"
       "  Sprite \"\" z=4 rect=(182.5,240,115,115) visible=1 opacity=255 frame=wind_broken.png\n"
       "  Sprite \"\" z=5 rect=(182.5,240,115,115) visible=1 opacity=255 frame=wind.png actions=RepeatForever\n"},
      {".w1", false, "  Sprite \"\" z=4 rect=(182.5,240,115,115) visible=1 opacity=255 frame=wind_broken.png\n"},
  };
  for (const Case& c : cases) {
    g->ib_use_line_movie = c.line_movie;
    build(one_piece(c.token));
    EXPECT_EQ(pieces(), kRoot + std::string(c.sprites)) << c.token;
  }
  g->ib_use_line_movie = false;
}

// A piece whose frame name is empty has no sprite: its entry stays null, an empty cell for the driver.
// Rebuilding such a cell, or a cell whose null entry the driver moved there with its content, builds the
// cell's other layers and animates nothing.
TEST_F(Rebuild, APieceWithoutFrameLeavesANullEntry) {
  VRK_PanelGame& p = build(". . .\n. . .\nX0J1L1 2 .\n. . .\n");
  EXPECT_EQ(cell(1, 0).of_get_tex_file_symbol(false), "");
  EXPECT_EQ(p.sp_candy[1][0], nullptr);
  EXPECT_NE(p.sp_jelly[1][0], nullptr);
  EXPECT_NE(p.sp_lock[1][0], nullptr);

  // The driver moves the content and the null entry from (1, 0) to (0, 0), and the candy of (1, 1) to (1, 0).
  std::swap(*g->screen->cells[1][0], *g->screen->cells[0][0]);
  std::swap(g->screen->cells[0][0]->jelly, g->screen->cells[1][0]->jelly);  // jelly stays with the position
  std::swap(p.sp_candy[1][0], p.sp_candy[0][0]);
  VRK_SpriteCandy* moved = p.sp_candy[1][1];
  VRK_CandyCell::VRK_VRK_do_exchange(g->screen->cells[1][1].get(), g->screen->cells[1][0].get());
  std::swap(p.sp_candy[1][1], p.sp_candy[1][0]);
  ASSERT_EQ(p.sp_candy[1][1], nullptr);
  for (VRK_CellPoint at : {VRK_CellPoint{0, 0}, VRK_CellPoint{1, 1}}) {
    p.VRK_of_init_symbol_single(at.row, at.col);
    EXPECT_EQ(p.sp_candy[at.row][at.col], nullptr);
  }
  EXPECT_EQ(p.sp_candy[1][0], moved);
  EXPECT_NE(p.sp_lock[0][0], nullptr);
  for (plat::Node* child : p.symbol_root->children()) EXPECT_EQ(child->running_action_count(), 0u);
}

}  // namespace
