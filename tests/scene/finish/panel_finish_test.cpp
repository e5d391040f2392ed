/*
 * Builds the result panel over a running level and checks what it shows, plays, counts, saves and
 * asks of the Java side. Most tests go through finish(), which brings the level to its end,
 * empties the audio and Java logs and builds the panel; the test then steps the harness clock and
 * reads the scene tree, the logs and the save file. Tests with several cases call TearDown and
 * SetUp at the top of each pass, so each case starts over, and whatever the panel must find has to
 * be put in place between SetUp and finish().
 */
#include <gtest/gtest.h>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogRate.h"
#include "plat/particle_system.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/layer/layer_fixture.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

using layer_test::LayerFixture;

class PanelFinish : public LayerFixture {
 protected:
  // Plays the level until the board takes taps, then ends it as won with `stars` (or lost when negative)
  // and opens the result panel; the panel's clock starts at this frame.
  VRK_PanelFinish* finish(int level, int stars) {
    open(level);
    start_play();
    if (stars >= 0) {
      g->target->needed.fill(0);
      g->target->stars = stars;
    }
    // Emptied after the level has started and before the panel is built, so the logs hold only
    // what the panel does; the win test reads the first audio entry as the panel's own. Only the
    // call log goes on the Java side: the answers the ad test registers earlier must survive.
    plat::Audio::instance().reset();
    plat::jni::Registry::instance().clear_log();
    layer->panel_finish = std::make_unique<VRK_PanelFinish>(layer);
    return layer->panel_finish.get();
  }

  VRK_DialogRate* rate_dialog() const {
    for (plat::Node* child : layer->children()) {
      if (auto* d = dynamic_cast<VRK_DialogRate*>(child)) return d;
    }
    return nullptr;
  }

  plat::Node* find(const char* name) const { return PUI::VRK_of_find_by_name(layer->panel_finish->panel_root, name); }

  // Call it before finish(): the ad test reads the panel's ad decisions as soon as finish()
  // returns.
  static void answer(const char* method, std::int64_t value) {
    plat::jni::Registry::instance().add_long(VRK_PFJava::kClassPath, method, value);
  }

  // The coins the save file holds.
  static std::int64_t saved_coins() {
    // A second model object read from the file, so a change kept only in g->magic does not show up
    // here.
    VRK_CandyMagic saved;
    saved.of_load();
    return saved.pub_money1;
  }
};

// At 60 frames a second 2.1 seconds are 126 frames: nothing after 125, the dialog one frame later.
TEST_F(PanelFinish, LevelSevenAsksForARatingAfterTwoAndATenthSecondsUnlessRated) {
  struct Case {
    const char* rated;  // the marker file's text, null: no file
    bool asks;
  };
  // Just the exact text true stops the question; an empty file, another word or true with a line
  // end still asks.
  const Case cases[] = {{nullptr, true}, {"", true}, {"false", true}, {"true\n", true}, {"true", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rated ? c.rated : "(no file)");
    TearDown();
    SetUp();
    if (c.rated) PF::save_string(VRK_PanelFinish::kRatedFile, c.rated);
    finish(VRK_PanelFinish::kRateLevel, 1);
    harness.step_frames(125);
    EXPECT_EQ(rate_dialog(), nullptr);
    harness.step_frames(1);
    ASSERT_EQ(rate_dialog() != nullptr, c.asks);
    if (c.asks) {
      EXPECT_EQ(rate_dialog()->listener, nullptr);
      EXPECT_EQ(rate_dialog()->local_z(), VRK_PanelFinish::kZRate);
    }
  }
}

TEST_F(PanelFinish, OnlyLevelSevenAsksForARating) {
  finish(layer_test::kMoveLevel, 3);
  harness.advance(3);
  EXPECT_EQ(rate_dialog(), nullptr);
}

TEST_F(PanelFinish, ThreeStarsShowOneByOneWithTheirSoundsAndGiveExactlyOneCoin) {
  // Read before finish(), because the coin is added while the panel is being built.
  const auto coins = g->magic->pub_money1;
  finish(layer_test::kMoveLevel, 3);
  EXPECT_EQ(g->magic->pub_money1, coins + 1) << "added when the panel is built";
  EXPECT_EQ(saved_coins(), coins + 1) << "and saved at once";
  struct Step {
    int frame;  // the panel's frame at which the star shows
    const char* star;
    const char* sound;
  };
  // The first star comes after half a second and the others 18 frames, or 0.3 seconds, apart: 30,
  // 48, 66.
  const Step steps[] = {{30, "xx1", "music/sound_finish_star1.ogg"},
                        {48, "xx2", "music/sound_finish_star2.ogg"},
                        {66, "xx3", "music/sound_finish_star3.ogg"}};
  int at = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.star);
    // Stops one frame short of the star, so the checks pin the exact frame: 29 frames then 1 for
    // the first, 48 - 1 - 30 = 17 then 1 for the second.
    harness.step_frames(s.frame - 1 - at);
    EXPECT_FALSE(find(s.star)->visible());
    EXPECT_EQ(effects_named(s.sound), 0);
    harness.step_frames(1);
    at = s.frame;
    EXPECT_TRUE(find(s.star)->visible());
    EXPECT_EQ(effects_named(s.sound), 1);
    EXPECT_EQ(find(s.star)->children().size(), 1u) << "the sparkle burst";
  }
  harness.advance(4);
  EXPECT_EQ(g->magic->pub_money1, coins + 1);
  EXPECT_EQ(saved_coins(), coins + 1);
  EXPECT_EQ(g->task->today_real_play, 1);
  EXPECT_EQ(g->task->today_real_succ, 1);
  EXPECT_EQ(g->task->today_real_3star, 1);
}

TEST_F(PanelFinish, FewerStarsShowFewerAndGiveNoCoin) {
  for (int stars : {1, 2}) {
    SCOPED_TRACE(stars);
    TearDown();
    SetUp();
    const auto coins = g->magic->pub_money1;
    finish(layer_test::kMoveLevel, stars);
    harness.advance(2);
    EXPECT_TRUE(find("xx1")->visible());
    EXPECT_EQ(find("xx2")->visible(), stars >= 2);
    EXPECT_FALSE(find("xx3")->visible());
    EXPECT_EQ(g->magic->pub_money1, coins);
    EXPECT_EQ(g->task->today_real_3star, 0);
  }
}

TEST_F(PanelFinish, TheCoinIsSavedWhenAButtonLeavesBeforeTheThirdStar) {
  for (const char* button : {"button_home", "button_retry", "button_next"}) {
    SCOPED_TRACE(button);
    TearDown();
    SetUp();
    const auto coins = g->magic->pub_money1;
    finish(layer_test::kMoveLevel, 3);
    // 0.2 seconds are 12 frames, well before the first star at frame 30, so the coin cannot depend
    // on the star show.
    harness.advance(0.2);
    ASSERT_TRUE(harness.click(button));
    harness.advance(2);
    EXPECT_EQ(saved_coins(), coins + 1);
    EXPECT_EQ(effects_named("music/sound_finish_star3.ogg"), 0) << "the show went with the scene";
  }
}

TEST_F(PanelFinish, NextIsHiddenOnTheLastLevelOfTheList) {
  // Levels are numbered from 1, so the count of the list is also the number of its last level.
  const int last = static_cast<int>(g->stage->points.size());
  struct Case {
    int level;
    bool next;
  };
  for (const Case& c : {Case{layer_test::kMoveLevel, true}, Case{last, false}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    // With every level open, a locked next level cannot be the reason for a hidden button.
    for (auto& point : g->stage->points) point.opened = true;
    finish(c.level, 1);
    EXPECT_EQ(find("button_next")->visible(), c.next);
  }
}

TEST_F(PanelFinish, TheWinPlaysItsMusicSubmitsTheLevelAndStartsFireworksAfterOneSecond) {
  finish(layer_test::kMoveLevel, 1);
  const auto& audio = plat::Audio::instance().log();
  ASSERT_FALSE(audio.empty());
  EXPECT_EQ(audio.front().op, plat::AudioOp::PlayMusic);
  EXPECT_EQ(audio.front().path, VRK_PanelFinish::kWinMusic);
  EXPECT_EQ(java_calls("of_google_submit_without_login"), 1u);
  harness.step_frames(60);  // the first burst follows the start by a frame
  EXPECT_TRUE(layer->firework_batch->children().empty());
  harness.step_frames(1);
  EXPECT_FALSE(layer->firework_batch->children().empty());
  EXPECT_EQ(lines_with("panel win").size(), 1u);
}

TEST_F(PanelFinish, TheFailLayoutCountsOnlyThePlayAndPlaysNoWin) {
  finish(layer_test::kMoveLevel, -1);
  EXPECT_NE(find("button_group"), nullptr);
  EXPECT_EQ(find("button_next"), nullptr);
  for (const char* star : {"xx1", "xx2", "xx3"}) EXPECT_FALSE(find(star)->visible()) << star;
  harness.advance(3);
  for (const char* star : {"xx1", "xx2", "xx3"}) EXPECT_FALSE(find(star)->visible()) << star;
  EXPECT_TRUE(layer->firework_batch->children().empty());
  bool fail_music = false;
  for (const auto& call : plat::Audio::instance().log()) {
    EXPECT_NE(call.path, VRK_PanelFinish::kWinMusic);
    fail_music |= call.op == plat::AudioOp::PlayMusic && call.path == VRK_PanelFinish::kFailMusic;
  }
  EXPECT_TRUE(fail_music);
  EXPECT_EQ(g->task->today_real_play, 1);
  EXPECT_EQ(g->task->today_real_succ, 0);
  EXPECT_EQ(lines_with("panel fail").size(), 1u);
  EXPECT_FALSE(layer->panel_game->board_root->visible());
  EXPECT_FALSE(layer->panel_up->panel_root->visible());
}

TEST_F(PanelFinish, FullScreenAdsAndTheNativeAd) {
  struct Case {
    int level;
    bool won;
    std::int64_t with_full, native;
    const char* first_slot;  // null: no full-screen request
    bool native_placed;
  };
  const int rate = VRK_PanelFinish::kRateLevel;
  // The native ad needs both answers to be 1, and the rating level gets no ad of either kind, won
  // or lost. Winning or losing only picks the succ or fail slot.
  const Case cases[] = {
      {layer_test::kMoveLevel, true, 0, 0, "of_show_full_ad_%d_succ", false},
      {layer_test::kMoveLevel, false, 0, 0, "of_show_full_ad_%d_fail", false},
      {layer_test::kMoveLevel, true, 0, 1, "of_show_full_ad_%d_succ", false},
      {layer_test::kMoveLevel, true, 1, 1, "of_show_full_ad_%d_succ", true},
      {layer_test::kMoveLevel, false, 1, 1, "of_show_full_ad_%d_fail", true},
      {rate, true, 1, 1, nullptr, false},
      {rate, false, 1, 1, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.won ? " won" : " lost") << " with_full "
                                    << c.with_full << " native " << c.native);
    TearDown();
    SetUp();
    answer("of_oriad_can_play_with_full", c.with_full);
    answer("of_oriad_can_play", c.native);
    VRK_PanelFinish* panel = finish(c.level, c.won ? 1 : -1);
    EXPECT_EQ(panel->full_ad_requested, c.first_slot != nullptr);
    EXPECT_EQ(panel->show_native_ad, c.native_placed);
    EXPECT_EQ(java_calls("of_oriad_play"), c.native_placed ? 1u : 0u);
    EXPECT_EQ(find(VRK_PanelFinish::kAdFrame) != nullptr, c.native_placed) << "the layout with the ad frame";
    // Without a full-screen request both names stay empty and match no slot, so each count is
    // expected to be 0. Otherwise the pattern gives slot 0 for the request made at once and slot 1
    // for the one after the timeline.
    char first[64] = "", second[64] = "";
    if (c.first_slot) {
      std::snprintf(first, sizeof first, c.first_slot, 0);
      std::snprintf(second, sizeof second, c.first_slot, 1);
    }
    for (const char* slot : {"of_show_full_ad_0_succ", "of_show_full_ad_0_fail"}) {
      EXPECT_EQ(java_calls(slot), std::string(slot) == first ? 1u : 0u) << slot;
    }
    harness.advance(3);  // past the layout's timeline
    for (const char* slot : {"of_show_full_ad_1_succ", "of_show_full_ad_1_fail"}) {
      EXPECT_EQ(java_calls(slot), std::string(slot) == second ? 1u : 0u) << slot;
    }
  }
}

TEST_F(PanelFinish, TheGroupButtonLeavesTwoScenesBackToTheGroupPage) {
  auto& director = plat::Director::instance();
  ASSERT_EQ(g->of_start(layer_test::kMoveLevel - 1), 1);
  plat::Scene* group_page = plat::Scene::create();
  plat::Scene* level_page = plat::Scene::create();
  director.run_with_scene(group_page);
  director.push_scene(level_page);
  // Three scenes deep, which finish() does not set up: the button must drop the game and the level
  // page to leave the group page.
  director.push_scene(VRK_LayerGame::createScene());
  harness.step_frames(1);
  layer = VRK_LayerGame::of_layer_of(director.running_scene());
  start_play();
  // Needs this large keep the level from counting as won, so the panel takes the fail layout, the
  // one with button_group.
  g->target->needed.fill(1000000);
  layer->panel_finish = std::make_unique<VRK_PanelFinish>(layer);
  const auto lives = g->magic->pub_life;
  ASSERT_TRUE(harness.click("button_group"));
  harness.step_frames(2);
  EXPECT_EQ(director.scene_count(), 1u);
  EXPECT_EQ(director.running_scene(), group_page);
  EXPECT_EQ(g->magic->pub_life, lives) << "leaving the result panel costs nothing";
}

TEST_F(PanelFinish, ButtonsReportTheirCodesAfterTheClick) {
  struct Case {
    const char* button;
    bool won;
    std::int64_t level_after;
    bool fresh_scene;
  };
  const int level = layer_test::kMoveLevel;
  const Case cases[] = {{"button_retry", true, level, true},   {"button_next", true, level + 1, true},
                        {"button_home", true, level, false},   {"button_retry", false, level, true},
                        {"button_home", false, level, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.won ? " won" : " lost"));
    TearDown();
    SetUp();
    finish(level, c.won ? 1 : -1);
    // finish() writes the win straight into the target, so the next level is opened by hand before
    // button_next goes to it.
    if (c.won) g->VRK_of_open_next();
    ASSERT_TRUE(harness.click(c.button));
    // The click comes before the first star sounds at frame 30, so its sound is the first effect
    // in the log.
    EXPECT_EQ(effects().front(), VRK_DialogPub::kClickSound);
    // The level number changes within the click, the scene only in the frames after it.
    EXPECT_EQ(g->level, c.level_after);
    harness.step_frames(2);
    VRK_LayerGame* now = VRK_LayerGame::of_layer_of(plat::Director::instance().running_scene());
    EXPECT_EQ(now != nullptr, c.fresh_scene);
  }
}

}  // namespace
