/*
 * Checks the game layer's one-second countdown and its pause handling, on a timed level and a move
 * level. A test opens a level, starts play, sets the shared state in g and the layer, and then
 * calls the layer directly or lets the harness run frames, keys and clicks. The tick tests read
 * the seconds, the play flag and the sounds; the pause tests read the dialog count, the lives and
 * the calls made to Java.
 */
#include <gtest/gtest.h>

#include "dialogs/VRK_DialogPause.h"
#include "plat/event.h"
#include "scene/layer/layer_fixture.h"

namespace {

using layer_test::LayerFixture;

class Tick : public LayerFixture {};

TEST_F(Tick, ATimedLevelCountsDownWarnsAndHandsTheTimeOutToTheBoardAtZero) {
  struct Case {
    std::int64_t left_before;
    std::int64_t left_after;
    bool playing_after;
    const char* sound;  // null: none
  };
  // The sound depends on the seconds after the tick: 11 to 10 plays the time-out sound, 10 to 9
  // and 2 to 1 play the warning, 1 to 0 plays none and ends play. The last row shows the count
  // stopping at 0 rather than going to -1.
  const Case cases[] = {
      {12, 11, true, nullptr},
      {11, 10, true, "music/sound_time_out.ogg"},
      {10, 9, true, "music/sound_warning.ogg"},
      {2, 1, true, "music/sound_warning.ogg"},
      {1, 0, false, nullptr},
      {0, 0, false, nullptr},
  };
  open(layer_test::kTimedLevel);
  start_play();
  ASSERT_GE(g->time_total, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left_before);
    // The row that reaches zero turns play off, so it is turned on again before the next row is
    // tried.
    layer->playing = true;
    g->time_left = c.left_before;
    plat::Audio::instance().reset();
    g->sound_times.clear();
    layer->of_timing();
    EXPECT_EQ(g->time_left, c.left_after);
    EXPECT_EQ(layer->playing, c.playing_after);
    const auto played = effects();
    if (c.sound) {
      EXPECT_EQ(played, std::vector<std::string>{c.sound});
    } else {
      EXPECT_TRUE(played.empty());
    }
  }
}

TEST_F(Tick, TheTickRunsEverySecondFromOneSecondAfterTheStartAndStopsCountingWhilePlayIsOff) {
  open(layer_test::kTimedLevel);
  start_play();
  const auto left = g->time_left;
  // At 60 frames a second, 59 frames fall one short of the first tick and the next frame completes
  // it.
  harness.step_frames(59);
  EXPECT_EQ(g->time_left, left);
  harness.step_frames(1);
  EXPECT_EQ(g->time_left, left - 1);
  harness.advance(2.0);
  EXPECT_EQ(g->time_left, left - 3);
  layer->playing = false;
  // Seconds that pass while play is off are not made up later: the total is 1 + 2 + 0 + 1 = 4
  // ticks by the end of the test.
  harness.advance(3.0);
  EXPECT_EQ(g->time_left, left - 3);
  layer->playing = true;
  harness.advance(1.0);
  EXPECT_EQ(g->time_left, left - 4);
}

TEST_F(Tick, AMoveLevelKeepsItsSeconds) {
  open(layer_test::kMoveLevel);
  start_play();
  harness.advance(3);
  // Zero seconds left ends play on a timed level but must not do so here, where moves are the
  // limit.
  EXPECT_EQ(g->time_left, 0);
  EXPECT_TRUE(layer->playing);
}

TEST_F(Tick, ALostLevelStopsTheTickUntilAContinue) {
  open(layer_test::kTimedLevel);
  start_play();
  layer->of_level_lost();
  EXPECT_FALSE(layer->playing);
  const auto left = g->time_left;
  harness.advance(3);
  EXPECT_EQ(g->time_left, left);
  layer->doVRK_DialogAction(nullptr, action_goon_video);
  EXPECT_TRUE(layer->playing);
  harness.advance(1);
  // The limit is the smaller of the full time and the old time plus the continue's seconds. It is
  // strict because one more second has run off since the continue.
  EXPECT_LT(g->time_left, std::min(g->time_total, left + VRK_LayerGame::kContinueSeconds));
}

class Pause : public LayerFixture {
 protected:
  bool pause_open() const { return layer->find_by_name("button_retry") != nullptr && g->open_dialogs == 1; }
};

TEST_F(Pause, EveryRefusalLeavesPlayAsItIs) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the setters get the layer
    // as an argument and reach g directly.
    void (*set)(VRK_LayerGame&);
  };
  const Case cases[] = {
      {"a dialog is open", [](VRK_LayerGame&) { g->open_dialogs = 1; }},
      {"play is off", [](VRK_LayerGame& l) { l.playing = false; }},
      {"a move is played", [](VRK_LayerGame& l) { l.panel_game->locked = true; }},
      {"the level is won", [](VRK_LayerGame& l) { l.panel_game->won = true; }},
      {"the time is over", [](VRK_LayerGame& l) { l.panel_game->time_over = true; }},
      {"no move is left", [](VRK_LayerGame&) { g->moves_left = 0; }},
      {"the tutorial is on", [](VRK_LayerGame&) { g->screen->help_on = true; }},
  };
  open(layer_test::kMoveLevel);
  start_play();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto moves = g->moves_left;
    c.set(*layer);
    // Read after the setter, because some cases change these values themselves; the moves are
    // saved before it, because one case sets them to 0.
    const bool playing = layer->playing;
    const auto dialogs = g->open_dialogs;
    layer->do_pause();
    EXPECT_EQ(layer->playing, playing);
    EXPECT_EQ(g->open_dialogs, dialogs);
    EXPECT_EQ(java_calls("of_pause_game"), 0u);
    // Back to a running level for the next case.
    g->open_dialogs = 0;
    layer->playing = true;
    layer->panel_game->locked = layer->panel_game->won = layer->panel_game->time_over = false;
    g->moves_left = moves;
    g->screen->help_on = false;
  }
  // Proves that the resets in the loop bring back a level that may pause. Otherwise a leftover
  // condition could be what refused the later cases.
  EXPECT_TRUE(layer->of_can_pause()) << "the running level may pause";
}

TEST_F(Pause, ATimedLevelWithNoSecondLeftRefuses) {
  open(layer_test::kTimedLevel);
  start_play();
  // No tick has run since the seconds were set to 0, so play is still on and the refusal comes
  // from the time alone.
  g->time_left = 0;
  layer->do_pause();
  EXPECT_TRUE(layer->playing);
  EXPECT_EQ(g->open_dialogs, 0);
}

TEST_F(Pause, TheBackKeyPausesARunningLevelWithTheDialogAtZTen) {
  open(layer_test::kMoveLevel);
  start_play_settled();
  g->sound_times.clear();
  harness.key_released(plat::KeyCode::Back);
  EXPECT_FALSE(layer->playing);
  ASSERT_TRUE(pause_open());
  VRK_DialogPause* dialog = nullptr;
  for (plat::Node* child : layer->children()) {
    if (auto* d = dynamic_cast<VRK_DialogPause*>(child)) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->local_z(), VRK_LayerGame::kZPause);
  // The cast gives the layer's listener base, the pointer type the dialog stores.
  EXPECT_EQ(dialog->listener, static_cast<VRK_DialogListener*>(layer));
  EXPECT_EQ(java_calls("of_pause_game"), 1u);
  EXPECT_EQ(effects_named(VRK_DialogPub::kClickSound), 1);
  // A second back key while the dialog is open does nothing.
  harness.key_released(plat::KeyCode::Backspace);
  EXPECT_EQ(g->open_dialogs, 1);
}

TEST_F(Pause, ThePauseDialogsLayoutOpensAndClosesInTheTrace) {
  open(layer_test::kMoveLevel);
  start_play_settled();
  layer->do_pause();
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_EQ(lines_with("dialog csb_ui1/dialog_pause.csb").size(), 1u);
  EXPECT_EQ(lines_with("close csb_ui1/dialog_pause.csb").size(), 1u);
}

TEST_F(Pause, BackKeyBeforeTheStartDoesNothing) {
  open(layer_test::kMoveLevel);
  // The level is open but play has not been started, so even after a second the key finds nothing
  // to pause.
  harness.advance(1);
  harness.key_released(plat::KeyCode::Back);
  EXPECT_EQ(g->open_dialogs, 0);
}

TEST_F(Pause, ResumeSpendsNoLifeAndHomeSpendsOne) {
  open(layer_test::kMoveLevel);
  start_play_settled();
  const auto lives = g->magic->pub_life;
  layer->do_pause();
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_TRUE(layer->playing);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_EQ(g->magic->pub_life, lives);
  EXPECT_EQ(java_calls("of_umeng_fail"), 0u);

  layer->do_pause();
  ASSERT_TRUE(harness.click("button_home"));
  EXPECT_EQ(g->magic->pub_life, lives - 1);
  // The count runs over the whole test, so 1 here also confirms that closing the first dialog
  // reported no failure.
  EXPECT_EQ(java_calls("of_umeng_fail"), 1u);
  harness.step_frames(1);
  EXPECT_EQ(plat::Director::instance().running_scene(), base) << "back to the level page";
}

}  // namespace
