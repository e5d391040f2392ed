// The goal counters and their check marks, and the pieces that fly to them.
#include <algorithm>

#include "hud_fixture.h"
#include "plat/audio.h"

namespace {

using hud_test::HudFixture;
using hud_test::text_of;

// Adds the bool of each log entry as 0 or 1, so the result is a running total over the whole audio
// log, not the sounds since the last call.
int sounds_named(const std::string& path) {
  int n = 0;
  for (const auto& call : plat::Audio::instance().log()) n += call.op == plat::AudioOp::PlayEffect && call.path == path;
  return n;
}

class Counters : public HudFixture {
 protected:
  // The goals must be in the model before the HUD is built, because the panel makes its slots from
  // them. The three-star score is no goal: three keys go in here, yet only two slots come out.
  void SetUp() override {
    HudFixture::SetUp();
    g->sound_times.clear();
    level({{"target_s0", 5}, {"target_s1", 3}, {"target_score_star3", 1000}}, 20);
    board(view_test::plain_board(6, 6));
    open_up();
  }
  // A live reference into the model, so a test can play the part of the game that counts pieces.
  // The index is a model slot (slot_colour0 + n), not the HUD position that slot() takes.
  std::int64_t& progress(int slot) { return g->target->progress[slot]; }
  // at() throws on a missing slot instead of reading past the end of the vector.
  const VRK_PanelUp::TargetSlot& slot(int i) const { return up->slots.at(i); }
};

TEST_F(Counters, OneSlotPerGoalShowingWhatIsLeft) {
  ASSERT_EQ(up->slots.size(), 2u);
  EXPECT_EQ(slot(0).icon_sprite->frame_name(), "f0.png");
  EXPECT_EQ(slot(1).icon_sprite->frame_name(), "f1.png");
  EXPECT_EQ(text_of(slot(0).counter_label), "5");
  EXPECT_EQ(text_of(slot(1).counter_label), "3");
  for (const auto& s : up->slots) {
    EXPECT_FALSE(s.check_sprite->visible());
    EXPECT_TRUE(s.counter_label->visible());
  }
  // Two goals share the middle row, a quarter of the area in from each side.
  const float w = up->goal_area->content_size().width;
  const float h = up->goal_area->content_size().height;
  EXPECT_FLOAT_EQ(slot(0).icon_sprite->position().x, w * 0.25f);
  EXPECT_FLOAT_EQ(slot(1).icon_sprite->position().x, w * 0.75f);
  EXPECT_FLOAT_EQ(slot(0).icon_sprite->position().y, h * 0.5f);
}

TEST_F(Counters, EachLandingLowersItsCounterOnceWithOneSound) {
  progress(VRK_CandyTarget::slot_colour0) = 2;  // the model counted both pieces before they fly
  // The answer lists the pieces that take off. Both calls are made before the clock moves, so the
  // two flights overlap.
  EXPECT_EQ(up->of_play_target_add({"f0.png"}, 0, 0), std::vector<std::string>{"f0.png"});
  EXPECT_EQ(up->of_play_target_add({"f0.png"}, 5, 5), std::vector<std::string>{"f0.png"});
  EXPECT_EQ(text_of(slot(0).counter_label), "5");  // nothing landed yet
  harness.advance(2);
  // Two landings take the 5 down to 3; the other goal keeps its own 3.
  EXPECT_EQ(text_of(slot(0).counter_label), "3");
  EXPECT_EQ(text_of(slot(1).counter_label), "3");
  EXPECT_EQ(sounds_named("music/sound_target_collect.ogg"), 2);
  EXPECT_FALSE(slot(0).check_sprite->visible());
}

TEST_F(Counters, TheCheckReplacesTheCounterOnceTheModelReachesTheGoal) {
  // The goal is full in the model before the pieces leave, since the model counts first. A goal
  // that is exactly met must still accept these flights, or the check would never come.
  progress(VRK_CandyTarget::slot_colour0 + 1) = 3;
  up->of_play_target_add({"f1.png", "f1.png", "f1.png"}, 0, 0);
  harness.advance(2);
  EXPECT_TRUE(slot(1).check_sprite->visible());
  EXPECT_FALSE(slot(1).counter_label->visible());
  // Three pieces land on the full goal, but the sound of completion is heard once.
  EXPECT_EQ(sounds_named("music/sound_target_full.ogg"), 1);
  EXPECT_FALSE(slot(0).check_sprite->visible());
}

TEST_F(Counters, PiecesWithoutAnOpenGoalDoNotFly) {
  progress(VRK_CandyTarget::slot_colour0 + 1) = 4;  // beyond the needed 3
  // The f2 piece has no goal and the f1 goal is already past its need (4 of 3), so just the f0
  // piece is answered.
  EXPECT_EQ(up->of_play_target_add({"f2.png", "f1.png", "f0.png"}, 1, 1), std::vector<std::string>{"f0.png"});
  harness.advance(2);
  // Progress for this goal is still 0 in the model, yet the counter drops from 5 to 4: the landing
  // lowers it, not the model's number.
  EXPECT_EQ(text_of(slot(0).counter_label), "4");
  EXPECT_EQ(text_of(slot(1).counter_label), "3");
}

// The HUD keeps the two slots it was built with. When the model's list grows to three goals the
// two no longer pair up, and both the refresh and the flights must leave the slots alone.
TEST_F(Counters, AGoalListOfAnotherLengthLeavesTheCounters) {
  // The list is stored apart from the needed amounts, so it has to be worked out again after the
  // change.
  g->target->needed[VRK_CandyTarget::slot_colour0 + 2] = 4;
  g->target->list = g->target->of_get_target_list();  // three goals now
  // 5 of 5 would bring up the check if the refresh were applied, which makes the unchanged counter
  // below a real proof.
  progress(VRK_CandyTarget::slot_colour0) = 5;
  up->of_refresh_target(true, "f0.png");
  EXPECT_EQ(up->of_play_target_add({"f0.png"}, 0, 0), std::vector<std::string>{});
  EXPECT_EQ(text_of(slot(0).counter_label), "5");
  EXPECT_FALSE(slot(0).check_sprite->visible());
}

// Separate from Counters because that set-up already opens a HUD with colour goals.
class ScoreGoal : public HudFixture {};

TEST_F(ScoreGoal, ShowsTheTargetScoreAndChecksWhenReached) {
  level({{"target_score", 3000}, {"target_score_star3", 5000}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  ASSERT_EQ(up->slots.size(), 1u);
  const auto& s = up->slots[0];
  EXPECT_EQ(s.icon_sprite->frame_name(), VRK_PanelUp::kScoreIcon);
  EXPECT_EQ(text_of(s.counter_label), "3000");
  EXPECT_FLOAT_EQ(s.counter_label->scale(), 1);
  EXPECT_FALSE(s.check_sprite->visible());
  // 2999 is one short of the target and 3000 meets it exactly, so the two refreshes pin the
  // comparison as "at least".
  score() = 2999;
  up->of_refresh_target(false, "");
  EXPECT_FALSE(s.check_sprite->visible());
  score() = 3000;
  up->of_refresh_target(false, "");  // the score goal needs no animation
  EXPECT_TRUE(s.check_sprite->visible());
  // Unlike a colour goal, the score slot keeps showing the full target and does not count down.
  EXPECT_EQ(text_of(s.counter_label), "3000");
}

}  // namespace

namespace {

class Flights : public hud_test::HudFixture {};

TEST_F(Flights, APieceStillFlyingWhenTheHudGoesLandsOnNothing) {
  level({{"target_s0", 5}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  g->target->progress[VRK_CandyTarget::slot_colour0] = 1;
  // Makes sure a piece really is in the air; otherwise the rest of the test would pass without
  // testing anything.
  ASSERT_EQ(up->of_play_target_add({"f0.png"}, 0, 0).size(), 1u);
  // The piece flies on the board's effect layer, so it outlives the HUD that launched it and still
  // has to remove itself when it arrives.
  up.reset();
  harness.advance(2);  // the landing finds no HUD (the sanitizers would report a stale one)
  EXPECT_TRUE(layer->panel_game->layer_effect_high->children().empty());
}

TEST_F(Flights, TheWinConversionWaitsLongerForCellsFartherFromTheMovesLabel) {
  level({{"target_s0", 5}}, 20);
  board(view_test::plain_board(6, 6));
  open_up();
  const float far = up->of_play_moves_left_arrow(0, 0);   // bottom left
  const float near = up->of_play_moves_left_arrow(5, 5);  // top right, under the moves label
  // Even the nearest cell gets a wait above zero.
  EXPECT_GT(near, 0);
  EXPECT_GT(far, near);
  EXPECT_LT(far, 2);  // less than a screen's height at 480 units a second
}

}  // namespace
