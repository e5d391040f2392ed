/*
 * Follows a game scene on the simulated clock from its opening to the moment play starts. Half a
 * second in, the layer shows either the goal intro or, when an ad can play and the level has no
 * help texts, a gift offer whose play button leads to the intro. The intro ends by a tap or by
 * itself after three seconds, and half a second later the start shows the board and the HUD and
 * lets play run. Answers of the Java side must be registered before the scene reaches that first
 * choice.
 */
#include <gtest/gtest.h>

#include "scene/layer/layer_fixture.h"
#include "plat/event.h"
#include "plat/jni.h"

namespace {

using layer_test::LayerFixture;

// The Java class under which the tests register their answers to the ad queries.
constexpr const char* kVanta = "org/tovakhost/help/plugin/VantaPub";

class StartSequence : public LayerFixture {};

TEST_F(StartSequence, GoalIntroAtHalfASecondThenPlayHalfASecondAfterItsThreeSeconds) {
  open(layer_test::kMoveLevel);
  EXPECT_FALSE(layer->started);
  EXPECT_FALSE(layer->panel_up->panel_root->visible());
  EXPECT_FALSE(layer->panel_game->board_root->visible());
  // open() has already run one frame, so the clock stands near 0.467 s here and near 0.567 s after
  // the next step, on either side of the half second.
  harness.advance(0.45);
  EXPECT_EQ(layer->goal_panel, nullptr);
  harness.advance(0.1);
  ASSERT_NE(layer->goal_panel, nullptr);
  EXPECT_EQ(layer->child_by_name(VRK_LayerGame::kAdGiftRoot), nullptr) << "no ad can play here";
  // The intro shows the move title, not the time title.
  EXPECT_TRUE(layer->goal_panel->find_by_name("sprite_label_move")->visible());
  EXPECT_FALSE(layer->goal_panel->find_by_name("sprite_label_time")->visible());

  start_play();
  EXPECT_TRUE(layer->playing);
  EXPECT_TRUE(layer->panel_up->panel_root->visible());
  EXPECT_TRUE(layer->panel_game->board_root->visible());
  EXPECT_EQ(layer->goal_panel, nullptr);
  const std::vector<std::string> opened = {"0.500 dialog csb_ui1/panel_target.csb"};
  EXPECT_EQ(lines_with("dialog csb_ui1/panel_target.csb"), opened);
  // The scene enters in the first frame: 1/60 s is 0.017.
  EXPECT_EQ(lines_with("scene game"), std::vector<std::string>{"0.017 scene game"});
  // 0.5 s to the intro, 3 s of intro, 0.5 s to the start: the start ran in the frame of 4.0 s.
  EXPECT_NEAR(static_cast<double>(plat::Clock::instance().frames()) / 60, 4.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(java_calls("of_umeng_start"), 1u);
  // Java is given the level counted from 1, although open() passes 3 to the model for level 4.
  EXPECT_EQ(plat::jni::Registry::instance().calls("of_umeng_start")[0].args, std::vector<std::string>{"4"});
}

TEST_F(StartSequence, TappingTheIntroAndWaitingPastThreeSecondsStartsOnce) {
  open(layer_test::kMoveLevel);
  harness.advance(1.0);
  ASSERT_NE(layer->goal_panel, nullptr);
  ASSERT_TRUE(harness.click("button_target"));
  EXPECT_EQ(layer->goal_panel, nullptr);
  // The half second now counts from the tap: not started after 0.45 s, started by 0.55 s.
  harness.advance(0.45);
  EXPECT_FALSE(layer->started);
  harness.advance(0.1);
  EXPECT_TRUE(layer->started);
  // Runs well past 4.0 s, when an intro left alone would have led to the start, so a timer that
  // survived the tap would show up as a second start.
  harness.advance(4);
  EXPECT_EQ(java_calls("of_umeng_start"), 1u);
  EXPECT_EQ(effects_named("music/sound_readygo.ogg"), 1);
}

TEST_F(StartSequence, TheAdGiftOfferShowsOnlyWithoutHelpTextsAndWhenAnAdCanPlay) {
  struct Case {
    int level;
    const char* query;  // the Java query that answers 1, or null
    bool offer;
  };
  const Case cases[] = {
      {layer_test::kMoveLevel, nullptr, false},
      {layer_test::kMoveLevel, "of_screenad_can_play", true},
      {layer_test::kMoveLevel, "of_vedio_can_play", true},
      {layer_test::kHelpLevel, "of_screenad_can_play", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " " << (c.query ? c.query : "none"));
    TearDown();
    SetUp();
    // Added after the set-up, which rebuilds the Java side, and before the scene opens and asks.
    if (c.query) plat::jni::Registry::instance().add_long(kVanta, c.query, 1);
    open(c.level);
    harness.advance(0.55);
    EXPECT_EQ(layer->child_by_name(VRK_LayerGame::kAdGiftRoot) != nullptr, c.offer);
    // Exactly one of the two appears: no offer means the intro opens at once. On the help level an
    // ad could play, but the intro still wins.
    EXPECT_EQ(layer->goal_panel != nullptr, !c.offer);
  }
}

TEST_F(StartSequence, TheGiftPutsOneSpecialPieceOnTheBoardAndPlayOpensTheIntro) {
  plat::jni::Registry::instance().add_long(kVanta, "of_screenad_can_play", 1);
  open(layer_test::kMoveLevel);
  harness.advance(0.55);
  // Counts the special pieces in the model's cells, not the sprites on the board.
  auto count_special = [] {
    int n = 0;
    for (int r = 0; r < g->screen->rows; ++r) {
      for (int c = 0; c < g->screen->cols; ++c) {
        if (VRK_CandyCell::is_special_tool(g->screen->cells[r][c]->tool)) ++n;
      }
    }
    return n;
  };
  // The level may start with special pieces of its own, so the gift is checked as a difference of
  // one.
  const int before = count_special();
  ASSERT_TRUE(harness.click("button_gift"));
  EXPECT_EQ(count_special(), before + 1);
  EXPECT_FALSE(layer->find_by_name("button_gift")->visible());
  // No video can play: full-screen ads are asked for instead.
  EXPECT_EQ(java_calls("of_show_full_ad_0"), 1u);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 1u);
  EXPECT_EQ(java_calls("of_vedio_play"), 0u);
  EXPECT_EQ(effects_named("music/sound_award.ogg"), 1);
  EXPECT_EQ(layer->goal_panel, nullptr) << "the offer stays until play is pressed";
  ASSERT_TRUE(harness.click("button_play"));
  EXPECT_EQ(layer->child_by_name(VRK_LayerGame::kAdGiftRoot), nullptr);
  EXPECT_NE(layer->goal_panel, nullptr);
  // Shows that the longer way through the offer still reaches the start.
  start_play();
}

TEST_F(StartSequence, TheStartBuildsTheTutorialOverlayOfALevelWithHelp) {
  open(layer_test::kHelpLevel);
  // The board exists by now, but its tutorial overlay does not; the start adds it.
  harness.advance(1);
  EXPECT_EQ(layer->panel_game->help_cover, nullptr);
  start_play();
  EXPECT_NE(layer->panel_game->help_cover, nullptr);
}

TEST_F(StartSequence, EachTickWhilePlayRunsCountsTowardsTheIdleHint) {
  open(layer_test::kMoveLevel);
  start_play();
  layer->panel_game->idle_seconds = 0;
  // 60 frames are one second and bring one tick. The same 60 frames with play off below must add
  // nothing.
  harness.step_frames(60);
  EXPECT_EQ(layer->panel_game->idle_seconds, 1);
  layer->playing = false;
  harness.step_frames(60);
  EXPECT_EQ(layer->panel_game->idle_seconds, 1);
}

TEST_F(StartSequence, TouchesBeforeTheStartAreClaimedAndChangeNothing) {
  open(layer_test::kMoveLevel);
  harness.advance(1);
  const auto moves = g->moves_left;
  plat::Touch touch;
  // Turns a point on the board into the world position a real touch would carry. The layer answers
  // true, so it claims the touch, but neither the moves nor the board's lock change.
  touch.location = layer->panel_game->board_root->to_world({240, 240});
  EXPECT_TRUE(layer->on_touch_began(&touch, nullptr));
  EXPECT_EQ(g->moves_left, moves);
  EXPECT_FALSE(layer->panel_game->locked);
}

TEST_F(StartSequence, TheSetUpTellsTheJavaSideTheGameResumesAndPlaysTheGameMusic) {
  open(layer_test::kMoveLevel);
  // This single call comes from opening the scene, before any dialog has been closed.
  EXPECT_EQ(java_calls("of_resume_game"), 1u);
  EXPECT_TRUE(plat::Audio::instance().music_playing());
  EXPECT_EQ(plat::Audio::instance().music_path(), VRK_LayerGame::kGameMusic);
}

}  // namespace
