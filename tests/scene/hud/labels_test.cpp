// The numbers of the HUD: moves or seconds by the kind of level, the refresh, the caption, the moves alert
// and the pause button.
#include "hud_fixture.h"
#include "plat/audio.h"
#include "toolkit/ui/PUI.h"

namespace {

using hud_test::HudFixture;
using hud_test::text_of;

class Labels : public HudFixture {
 protected:
  // The result of the search is used without a null check, so the name must exist in the HUD's
  // layout.
  bool shown(const char* name) const { return PUI::VRK_of_find_by_name(up->panel_root, name)->visible(); }
};

TEST_F(Labels, AMoveLevelShowsMovesAndATimedLevelSeconds) {
  struct Case {
    std::int64_t moves, seconds;
    bool moves_shown;
  };
  // A single move already makes a move level; with 0 moves the seconds count instead. Each case
  // replaces the goals, the board and the HUD.
  for (const Case& c : {Case{20, 0, true}, Case{1, 0, true}, Case{0, 60, false}}) {
    level({{"target_s0", 5}}, c.moves, c.seconds);
    board(view_test::plain_board(6, 6));
    open_up();
    EXPECT_EQ(shown("label_moves"), c.moves_shown) << c.moves;
    EXPECT_EQ(shown("sp_move_title"), c.moves_shown);
    EXPECT_EQ(shown("label_time"), !c.moves_shown);
    EXPECT_EQ(shown("sp_time_title"), !c.moves_shown);
    // Both labels are filled whichever is visible, so the hidden one reads 0: for 20 moves the
    // time label holds "0".
    EXPECT_EQ(text_of(up->label_moves), std::to_string(c.moves));
    EXPECT_EQ(text_of(up->label_time), std::to_string(c.seconds));
    EXPECT_FALSE(up->panel_root->visible());  // until the goal intro ends
    EXPECT_EQ(up->panel_root->parent(), layer);
  }
}

TEST_F(Labels, RefreshShowsTheNumbersOfTheModel) {
  level({{"target_s0", 5}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  // Writing to the model alone does not change the labels; they follow at the refresh below.
  g->moves_left = 7;
  g->time_left = 0;
  score() = 12345;
  up->of_refresh_base();
  EXPECT_EQ(text_of(up->label_moves), "7");
  EXPECT_EQ(text_of(up->label_score), "12345");
}

TEST_F(Labels, TheCaptionIsTheLevelsNumberInItsGroup) {
  g->VRK_of_init_app_data();
  g->of_init_model("001");
  // The argument counts from 0, so 13 is level 14. Its group starts at level 13, and 14 - 13 + 1
  // gives the caption 2. The app data and the model are set up first because the start reads the
  // level from them.
  ASSERT_EQ(g->of_start(13), 1);  // the 14th level: the second of the second group (13 to 24)
  board(view_test::plain_board(6, 6));
  open_up();
  EXPECT_EQ(text_of(up->label_level), "2");
}

TEST_F(Labels, TheMovesAlertPulsesTheMovesLabelAndWarns) {
  level({{"target_s0", 5}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  g->sound_times.clear();
  // The pulse is relative to the label's own layout scale, which need not be 1: it grows to 1.3
  // times that in 0.3 s and is back after another 0.3 s.
  const float sx = up->moves_scale_x;
  up->of_play_moves_left_alert();
  harness.advance(0.3);
  EXPECT_NEAR(up->label_moves->scale_x(), sx * 1.3f, 1e-4);
  harness.advance(0.3);
  EXPECT_NEAR(up->label_moves->scale_x(), sx, 1e-4);
  int warned = 0;
  for (const auto& call : plat::Audio::instance().log()) warned += call.path == "music/sound_warn_move.ogg";
  EXPECT_EQ(warned, 1);
}

TEST_F(Labels, PauseButtonAsksTheLayerToPause) {
  level({{"target_s0", 5}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  // The HUD is hidden until the goal intro ends, and no start sequence runs here, so the test
  // shows it and switches play on by hand.
  up->panel_root->set_visible(true);
  layer->playing = true;
  ASSERT_TRUE(harness.click("button_pause"));
  EXPECT_FALSE(layer->playing);  // the pause dialog holds play
  EXPECT_EQ(g->open_dialogs, 1);
}

}  // namespace
