// The idle hint and the tutorial overlay of the board panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/VRK_CandyMagic.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/clipping_node.h"
#include "plat/draw_node.h"
#include "plat/sprite.h"
#include "scene/VRK_SpriteCandy.h"
#include "scene/view/view_fixture.h"

namespace {

using Cells = std::vector<VRK_CellPoint>;

// A 6 x 6 board whose only group is the two 0s at the left of row 0; everything else has no neighbour of
// its own colour.
const char* const kBoard =
    "1 2 3 0 1 2\n"
    "2 3 0 1 2 3\n"
    "3 0 1 2 3 0\n"
    "0 1 2 3 0 1\n"
    "1 2 3 0 1 2\n"
    "0 0 1 2 3 0\n";

// Tests call board() first, because tutorial() writes into the g->screen it fills; tutorial() only
// sets the data, and the overlay appears when the test calls VRK_of_create_help(). The hint is
// ticked by hand through do_help_next_points(), one call standing for one idle second. The rows of
// kBoard are written from the top down, so its last line is row 0.
class Help : public view_test::ViewFixture {
 protected:
  VRK_PanelGame& board() {
    VRK_PanelGame& p = build(kBoard);
    // A spent move count would stop the hint from counting, so the board starts with moves in
    // hand.
    g->moves_total = 20;
    g->moves_left = 20;
    return p;
  }

  // A tutorial opening the mask at the given cells and asking for taps at `points`.
  void tutorial(const Cells& open, const Cells& points) {
    VRK_CandyScreen& s = *g->screen;
    s.help_on = true;
    s.help_png_begin = "csb_ui1/pic/help_2.png";
    for (auto& row : s.help_mask) std::fill(row.begin(), row.end(), 0);
    for (const VRK_CellPoint& p : open) s.help_mask[p.row][p.col] = 1;
    s.help_points = points;
  }

  // The cells whose candy is wiggling.
  Cells wiggling() const {
    Cells out;
    for (int r = 0; r < g->screen->rows; ++r) {
      for (int c = 0; c < g->screen->cols; ++c) {
        VRK_SpriteCandy* candy = panel->sp_candy[r][c];
        if (candy && candy->running_action_count() > 0) out.push_back({r, c});
      }
    }
    return out;
  }

  std::size_t running_actions() const {
    std::size_t n = 0;
    for (const auto& row : panel->sp_candy) {
      for (VRK_SpriteCandy* candy : row) n += candy ? candy->running_action_count() : 0;
    }
    return n;
  }

  // Ticks the hint `n` times, one second apart, and returns the ticks (1-based) at which a wiggle started.
  std::vector<int> fired_in(int n) {
    std::vector<int> out;
    for (int t = 1; t <= n; ++t) {
      // A wiggle lasts 1.2 seconds and the ticks are one second apart, so one begun at tick 4
      // still runs at tick 5. Comparing the count just before and after the call reports only tick
      // 4.
      const std::size_t before = running_actions();
      panel->do_help_next_points();
      if (running_actions() > before) out.push_back(t);
      harness.advance(1);
    }
    return out;
  }

  // Needs a built help_layer; the frame name tells the picture's frame from the hand that a
  // booster lesson adds beside it.
  plat::Sprite* frame_of_help() const {
    for (plat::Node* n : panel->help_layer->children()) {
      auto* s = n->as<plat::Sprite>();
      if (s && s->frame_name() == "help_page_frame.png") return s;
    }
    return nullptr;
  }
};

TEST_F(Help, WithoutATutorialTheHintWigglesAPlayableGroupEveryFourthTick) {
  VRK_PanelGame& p = board();
  p.VRK_of_create_help();
  EXPECT_EQ(p.help_cover, nullptr);
  EXPECT_EQ(p.help_layer, nullptr);
  EXPECT_EQ(fired_in(12), (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(p.idle_seconds, 0);
}

TEST_F(Help, TheWiggleTurnsThirtyDegreesEachWayInOnePointTwoSeconds) {
  VRK_PanelGame& p = board();
  // Three idle ticks are already counted, so the next call is the fourth and fires.
  p.idle_seconds = 3;
  p.do_help_next_points();
  EXPECT_EQ(wiggling(), (Cells{{0, 0}, {0, 1}}));
  VRK_SpriteCandy* candy = p.sp_candy[0][0];
  // The turn in frames at 60 a second: 12 to +30 degrees, 24 to -30, 24 back to +30 and 12 to
  // rest, 72 in all or 1.2 seconds.
  harness.step_frames(12);
  EXPECT_NEAR(candy->rotation(), 30, 1e-3);
  harness.step_frames(24);
  EXPECT_NEAR(candy->rotation(), -30, 1e-3);
  harness.step_frames(24);
  EXPECT_NEAR(candy->rotation(), 30, 1e-3);
  harness.step_frames(12);
  EXPECT_NEAR(candy->rotation(), 0, 1e-3);
  EXPECT_TRUE(wiggling().empty());
}

TEST_F(Help, DuringATutorialTheHintFiresEverySecondTickOnTheTutorialCells) {
  board();
  // These two cells hold colours 2 and 3, so they form no group: during a tutorial the hint takes
  // the help points as they are and searches for nothing.
  tutorial({{3, 3}, {3, 4}}, {{3, 3}, {3, 4}});
  EXPECT_EQ(fired_in(6), (std::vector<int>{2, 4, 6}));
  panel->idle_seconds = 1;
  panel->do_help_next_points();
  EXPECT_EQ(wiggling(), (Cells{{3, 3}, {3, 4}}));
}

TEST_F(Help, TheHintDoesNotCountWhileLockedOrWithNoMoveOrSecondLeft) {
  VRK_PanelGame& p = board();
  p.locked = true;
  p.do_help_next_points();
  EXPECT_EQ(p.idle_seconds, 0);
  p.locked = false;
  g->moves_left = 0;
  p.do_help_next_points();
  EXPECT_EQ(p.idle_seconds, 0);
  // With a total of 0 moves and one of 60 seconds the level is timed. The moves left are still 0,
  // yet the last step counts, so only the limit in use matters.
  g->moves_total = 0;
  g->time_total = 60;
  g->time_left = 0;
  p.do_help_next_points();
  EXPECT_EQ(p.idle_seconds, 0);
  g->time_left = 5;
  p.do_help_next_points();
  EXPECT_EQ(p.idle_seconds, 1);
}

TEST_F(Help, TheOverlayCutsHolesOverTheOpenCellsAndPutsThePictureAboveTheHighest) {
  VRK_PanelGame& p = board();
  // The cells are given out of order to show that the holes come out by row, then column. The
  // highest open row is 5, so the picture stands at row 6: (5 + 1.5) cells up.
  tutorial({{2, 1}, {5, 4}, {2, 0}}, {{2, 1}});
  p.VRK_of_create_help();
  ASSERT_NE(p.help_cover, nullptr);
  auto* cover = p.help_cover->as<plat::ClippingNode>();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->parent(), p.board_root);
  EXPECT_EQ(cover->local_z(), 10);
  EXPECT_TRUE(cover->inverted());
  EXPECT_EQ(cover->position(), p.origin);
  EXPECT_EQ(cover->content_size().width, 480);
  auto* stencil = cover->stencil()->as<plat::DrawNode>();
  ASSERT_NE(stencil, nullptr);
  // Rows from 0 up, each from column 0: (2, 0), (2, 1), (5, 4).
  const float cell = p.cell_width;
  const auto& holes = stencil->polygons();
  ASSERT_EQ(holes.size(), 3u);
  const plat::Vec2 corners[] = {{0, 2 * cell}, {cell, 2 * cell}, {4 * cell, 5 * cell}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(holes[i].points.front(), corners[i]);
    EXPECT_EQ(holes[i].points[2], (corners[i] + plat::Vec2{cell, cell}));
    EXPECT_EQ(holes[i].fill, (plat::Color4F{1, 1, 1, 1}));
  }
  // The dark picture covers the whole screen and more.
  ASSERT_EQ(cover->children().size(), 1u);
  const plat::Rect dark = cover->children()[0]->world_box();
  EXPECT_LE(dark.min_x(), 0);
  EXPECT_LE(dark.min_y(), 0);
  EXPECT_GE(dark.max_x(), 480);
  EXPECT_GE(dark.max_y(), 800);

  ASSERT_NE(p.help_layer, nullptr);
  EXPECT_EQ(p.help_layer->local_z(), 11);
  EXPECT_EQ(p.help_layer->position(), p.origin);
  plat::Sprite* frame = frame_of_help();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->anchor(), (plat::Vec2{0.5f, 0}));
  EXPECT_NEAR(frame->position().x, 230, 1e-3);
  EXPECT_NEAR(frame->position().y, 6.5 * cell, 1e-3);  // the middle of row 6
  EXPECT_EQ(frame->local_z(), 2);
  // The folder is cut off the stored path, and the short name is written back to the screen model.
  EXPECT_EQ(g->screen->help_png_begin, "help_2.png");
  ASSERT_EQ(frame->children().size(), 1u);
  auto* picture = frame->children()[0]->as<plat::Sprite>();
  EXPECT_EQ(picture->frame_name(), "help_2.png");
  EXPECT_EQ(picture->position(),
            (plat::Vec2{frame->content_size().width / 2, frame->content_size().height / 2}));
  // No booster lesson: no hand.
  EXPECT_EQ(p.help_layer->children().size(), 1u);
}

TEST_F(Help, AMaskWithoutOpenCellsPutsThePictureHalfACellAboveTheBoard) {
  VRK_PanelGame& p = board();
  tutorial({}, {{2, 1}});
  // With nothing open the highest row comes back as -1, and -1 + 1.5 gives the half cell checked
  // below.
  EXPECT_EQ(p.VRK_of_create_help_black_cell(), -1);
  // The direct call above has already hung a cover on the board; it goes first so that only the
  // new one remains.
  p.help_cover->remove_from_parent();
  p.VRK_of_create_help();
  EXPECT_NEAR(frame_of_help()->position().y, 0.5 * p.cell_width, 1e-3);
}

TEST_F(Help, EndingTheTutorialRemovesTheCoverAtOnceAndFadesThePictureInATenthOfASecond) {
  VRK_PanelGame& p = board();
  tutorial({{0, 0}, {0, 1}}, {{0, 0}, {0, 1}});
  p.VRK_of_create_help();
  // of_help_end() clears the panel's pointers and the nodes leave their parents, so the test holds
  // its own references to look at them afterwards.
  plat::RefPtr<plat::Node> cover = p.help_cover;
  plat::RefPtr<plat::Node> layer = p.help_layer;
  p.of_help_end();
  EXPECT_FALSE(g->screen->help_on);
  EXPECT_EQ(p.help_cover, nullptr);
  EXPECT_EQ(p.help_layer, nullptr);
  EXPECT_EQ(cover->parent(), nullptr);
  EXPECT_EQ(layer->parent(), p.board_root);
  // The fade takes 6 frames; after 3 the opacity is about half of 255, and the layer keeps its
  // parent until the end.
  harness.step_frames(3);
  EXPECT_NEAR(layer->opacity(), 255 / 2.0, 1);
  harness.step_frames(3);
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_EQ(p.board_root->child_by_name("help"), nullptr);
}

TEST_F(Help, EndingWhenNoOverlayWasBuiltDoesNothingElse) {
  VRK_PanelGame& p = board();
  const std::size_t children = p.board_root->children().size();
  p.of_help_end();
  p.of_help_end();
  EXPECT_EQ(p.board_root->children().size(), children);
  EXPECT_FALSE(g->screen->help_on);
}

TEST_F(Help, ATutorialWhoseGroupWasBrokenEndsAtTheEndOfTheMove) {
  VRK_PanelGame& p = board();
  // The help points name two cells of different colours: no tap there does anything.
  tutorial({{3, 3}, {3, 4}}, {{3, 3}, {3, 4}});
  p.VRK_of_create_help();
  EXPECT_TRUE(p.is_help_stuck());
  EXPECT_TRUE(p.of_help_end_when_stuck());
  EXPECT_FALSE(g->screen->help_on);
  EXPECT_EQ(p.help_cover, nullptr);
  EXPECT_FALSE(p.of_help_end_when_stuck()) << "no tutorial is on any more";
}

TEST_F(Help, ATutorialWithATappableGroupGoesOn) {
  VRK_PanelGame& p = board();
  tutorial({{0, 0}, {0, 1}}, {{0, 0}, {0, 1}});
  EXPECT_FALSE(p.is_help_stuck());
  // A group the gate keeps closed (not in the mask) cannot end it either.
  tutorial({{3, 3}}, {{3, 3}, {0, 0}});
  // Each point fails in its own way: (3, 3) is open but has no neighbour of its colour, and (0, 0)
  // belongs to a group but is not in the mask.
  EXPECT_TRUE(p.is_help_stuck());
  EXPECT_TRUE(p.of_help_end_when_stuck());
}

TEST_F(Help, ABoosterLessonOpensTheButtonAndPointsAtIt) {
  VRK_PanelGame& p = board();
  tutorial({{0, 0}, {0, 1}}, {{0, 0}, {0, 1}});
  g->screen->helping_magic_gaming = "hammer";
  VRK_VRK_CandyMagicOne* hammer = g->magic->of_get_magic("hammer");
  ASSERT_NE(hammer, nullptr);
  plat::Node* button = plat::Node::create();
  button->set_content_size({60, 40});
  button->set_position(100, 50);
  layer->add_child(button);
  // The lesson finds its button through the booster's record, so this is set before the overlay is
  // built.
  hammer->bar_button.item = button;

  p.VRK_of_create_help();
  auto* stencil = p.help_cover->as<plat::ClippingNode>()->stencil()->as<plat::DrawNode>();
  ASSERT_EQ(stencil->polygons().size(), 3u);  // the button, then the two cells
  // The hole is the 60 by 40 button with 10 more on each side, from (-10, -10) to (70, 50). Button
  // and cover hang under different parents, so the corners go through world coordinates.
  const plat::Vec2 low = p.help_cover->to_node(button->to_world({-10, -10}));
  const plat::Vec2 high = p.help_cover->to_node(button->to_world({70, 50}));
  EXPECT_EQ(stencil->polygons()[0].points.front(), low);
  EXPECT_EQ(stencil->polygons()[0].points[2], high);
  EXPECT_EQ(g->screen->help_mask[0][0], 0) << "a lesson's holes are used once";

  plat::Sprite* hand = nullptr;
  for (plat::Node* n : p.help_layer->children()) {
    if (auto* s = n->as<plat::Sprite>(); s && s->frame_name() == "help_hand.png") hand = s;
  }
  ASSERT_NE(hand, nullptr);
  const plat::Vec2 at = p.help_layer->to_node(button->to_world({24, 20}));
  EXPECT_NEAR(hand->position().x, at.x, 1e-3);
  EXPECT_NEAR(hand->position().y, at.y, 1e-3);
  EXPECT_EQ(hand->anchor(), (plat::Vec2{0, 1}));
  harness.step_frames(30);  // half way through its dip
  EXPECT_NEAR(hand->position().y, at.y - 10, 1e-2);
  harness.step_frames(30);
  EXPECT_NEAR(hand->position().y, at.y, 1e-2);

  // After the tutorial: a new cover showing only the button, and the hand again.
  p.of_help_end();
  ASSERT_NE(p.help_cover, nullptr);
  // Read again, because the cover from before the end was taken down with its stencil. The mask
  // was emptied on first use, so only the button's hole is left.
  stencil = p.help_cover->as<plat::ClippingNode>()->stencil()->as<plat::DrawNode>();
  EXPECT_EQ(stencil->polygons().size(), 1u);
  ASSERT_NE(p.help_layer, nullptr);
  EXPECT_EQ(p.help_layer->children().size(), 1u);
}

}  // namespace
