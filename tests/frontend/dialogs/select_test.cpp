/*
 * Opens the level-select dialog on the fixture's layer and checks its goals, its limit label, its
 * social panel and what its buttons report. The dialog reads g and the social channel while it
 * opens, so goals, moves total, friends and first answers are set before open_select is called.
 * Nodes are then looked up by their layout names. The login test changes an answer after the
 * click, because the dialog asks the channel again later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/dialog_fixture.h"
#include "frontend/VRK_DialogSelect.h"
#include "model/VRK_CandyTarget.h"
#include "plat/label.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "social_channel.h"
#include "toolkit/ui/PUI.h"

namespace {

class SelectDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g->target = std::make_unique<VRK_CandyTarget>("");
    g->target->list = g->target->of_get_target_list();
  }
  // Has to run before open_select. The list is derived from needed, so writing amounts without
  // rebuilding it would leave the dialog with the old goals. The order on screen comes from the
  // list, not from the order of the pairs given here.
  void set_goals(std::initializer_list<std::pair<int, std::int64_t>> goals) {
    for (const auto& [slot, amount] : goals) g->target->needed[slot] = amount;
    g->target->list = g->target->of_get_target_list();
  }
  VRK_DialogSelect* open_select(bool listening = true) {
    VRK_DialogSelect* d = open<VRK_DialogSelect>(999, listening);
    harness.step_frames(30);
    return d;
  }
  // False means hidden or missing alike, so it does not prove that the node exists; true proves
  // both.
  static bool shown(const char* name, plat::Node* in) {
    plat::Node* n = PUI::VRK_of_find_by_name(in, name);
    return n && n->visible();
  }
  // Being a member, it takes over the channel's instance before SetUp runs and gives the former
  // one back when the fixture is destroyed.
  RecordingSocial social;
};

TEST_F(SelectDialog, FiveGoalsStandInTwoColumnsWithTheirAmounts) {
  using T = VRK_CandyTarget;
  set_goals({{T::slot_jelly, 7}, {T::slot_colour0, 12}, {T::slot_colour0 + 1, 30}, {T::slot_lock, 4}, {T::slot_oil, 9}});
  VRK_DialogSelect* d = open_select();
  ASSERT_NE(d->panel_target, nullptr);
  struct Shown {
    plat::Vec2 at;
    float scale;
  };
  std::vector<Shown> icons;
  std::vector<const plat::CharMapLabel*> numbers;
  for (plat::Node* child : d->panel_target->children()) {
    if (auto* n = dynamic_cast<plat::CharMapLabel*>(child)) {
      numbers.push_back(n);
    } else if (auto* s = dynamic_cast<plat::Sprite*>(child)) {
      icons.push_back({s->position(), s->scale_x()});
      EXPECT_EQ(s->local_z(), 1);
    }
  }
  // Goal i stands in column i % 2 and row i / 2, with columns 120 apart and rows 40 apart: goal 4
  // gets x = 10 and y = 55 - 2 * 40 = -25.
  const plat::Vec2 at[] = {{10, 55}, {130, 55}, {10, 15}, {130, 15}, {10, -25}};
  const char* amounts[] = {"7", "12", "30", "4", "9"};
  ASSERT_EQ(icons.size(), 5u);
  ASSERT_EQ(numbers.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(icons[i].at, at[i]);
    EXPECT_FLOAT_EQ(icons[i].scale, i == 0 ? 0.2f : 0.25f);  // the jelly icon is drawn smaller
    EXPECT_EQ(numbers[i]->position(), plat::Vec2(at[i].x + 16, at[i].y));
    EXPECT_EQ(numbers[i]->string(), amounts[i]);
    // This anchor makes the position the middle of the label's left edge, so longer amounts grow
    // to the right and the gap of 16 to the icon's position stays.
    EXPECT_EQ(numbers[i]->anchor(), plat::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(numbers[i]->scale_x(), 1);
    EXPECT_EQ(numbers[i]->local_z(), 3);
    EXPECT_EQ(numbers[i]->image(), "number/number_target_small.png");
  }
}

struct LimitCase {
  std::int64_t moves_total;
  bool move_label, time_label;
};

class SelectLimit : public SelectDialog, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SelectLimit, MovesOrTimeLabelByTheMovesTotal) {
  g->moves_total = GetParam().moves_total;
  VRK_DialogSelect* d = open_select();
  EXPECT_EQ(shown("sprite_label_move", d), GetParam().move_label);
  EXPECT_EQ(shown("sprite_label_time", d), GetParam().time_label);
}

// 1 is the smallest total that still counts as a move limit, and 0 turns the dialog to the time
// label. Both flags are given so that exactly one of the labels has to show.
INSTANTIATE_TEST_SUITE_P(Totals, SelectLimit,
                         ::testing::Values(LimitCase{20, true, false}, LimitCase{1, true, false},
                                           LimitCase{0, false, true}));

// The three friends' pictures and score labels.
std::vector<std::string> pictures(plat::Node* d) {
  std::vector<std::string> out;
  for (int k = 1; k <= 3; ++k) {
    // Casting a null pointer gives null, so a missing node and one of another type both come out
    // as "none" and the list keeps its three places.
    auto* s = dynamic_cast<plat::Sprite*>(PUI::VRK_of_find_by_name(d, "spp_facebook_icon" + std::to_string(k)));
    out.push_back(s ? s->file() : "none");
  }
  return out;
}
std::vector<std::string> scores(plat::Node* d) {
  std::vector<std::string> out;
  for (int k = 1; k <= 3; ++k) {
    auto* t = dynamic_cast<plat::TextWidget*>(PUI::VRK_of_find_by_name(d, "label_score" + std::to_string(k)));
    out.push_back(t ? t->string() : "none");
  }
  return out;
}

TEST_F(SelectDialog, EmptySocialAnswersShowLoginUnknownPicturesAndEmptyScores) {
  g->ib_use_social = true;
  g->friends.clear();
  VRK_DialogSelect* d = open_select();
  EXPECT_TRUE(shown("panel_pub2", d));
  EXPECT_TRUE(shown("button_facebook_login", d));
  EXPECT_FALSE(shown("node_facebook_list", d));
  EXPECT_FALSE(shown("sprite_coin_50", d));
  const std::vector<std::string> unknown(3, VRK_DialogSelect::kUnknownPicture);
  EXPECT_EQ(pictures(d), unknown);
  EXPECT_EQ(scores(d), std::vector<std::string>(3, ""));
  auto* first = PUI::VRK_of_find_by_name(d, "spp_facebook_icon1");
  EXPECT_EQ(first->position(), plat::Vec2(40, 40));
  EXPECT_EQ(first->local_z(), -1);
  // The scale depends on the picture's own size, so the drawn width is tested: a picture 100 wide
  // would need a scale of 0.5.
  EXPECT_FLOAT_EQ(first->content_size().width * first->scale_x(), 50);
}

TEST_F(SelectDialog, LoggedInShowsTheFriendsListWithInviteScoresAndPictures) {
  g->ib_use_social = true;
  social.answers[MetaTovak::kIsLoggedIn] = "true";
  social.answers_for[{MetaTovak::kUserPicture, "a"}] = "panel/target_wenhao.png";  // long enough: a path
  social.answers_for[{MetaTovak::kUserPicture, "b"}] = "x.pn";                     // 4 characters: not a path
  g->friends = {{"a", "Ann", 900}, {"b", "Bob", 0}};
  VRK_DialogSelect* d = open_select();
  EXPECT_FALSE(shown("button_facebook_login", d));
  EXPECT_TRUE(shown("node_facebook_list", d));
  EXPECT_TRUE(shown("button_facebook_invite", d));
  const std::vector<std::string> pics = pictures(d);
  ASSERT_EQ(pics.size(), 3u);
  EXPECT_EQ(pics[1], VRK_DialogSelect::kUnknownPicture);
  EXPECT_EQ(pics[2], VRK_DialogSelect::kUnknownPicture);
  // The ranking the dialog read, best first, with the player's own entry placed in it.
  ASSERT_FALSE(g->friends.empty());
  EXPECT_EQ(scores(d)[0], g->friends[0].score > 0 ? std::to_string(g->friends[0].score) : "");
  tap_on(PUI::VRK_of_find_by_name(d, "button_facebook_invite"));
  EXPECT_EQ(social.count(MetaTovak::kInvite), 1);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SelectDialog, LoginLooksAtThePanelAfterHalfASecondAndTheRankingAfterOne) {
  g->ib_use_social = true;
  open_select();
  ASSERT_TRUE(harness.click("button_facebook_login"));
  EXPECT_EQ(social.count(MetaTovak::kLogin), 1);
  EXPECT_EQ(clicks(), 1);
  social.answers[MetaTovak::kIsLoggedIn] = "true";
  // At 60 frames a second the first look comes with frame 30 and the ranking with frame 60.
  // Stopping one frame short each time pins the moment.
  harness.step_frames(29);
  EXPECT_TRUE(shown("button_facebook_login", layer_));
  harness.step_frames(1);
  EXPECT_TRUE(shown("node_facebook_list", layer_));
  const int asked = social.count(MetaTovak::kUserPicture);
  harness.step_frames(29);
  EXPECT_EQ(social.count(MetaTovak::kUserPicture), asked);
  harness.step_frames(1);
  EXPECT_EQ(social.count(MetaTovak::kUserPicture), asked + 3);
  // The pictures of the first look were replaced, not added to.
  int found = 0;
  for (int k = 1; k <= 3; ++k) {
    plat::Node* frame = PUI::VRK_of_find_by_name(layer_, "facebook_icon_frame_" + std::to_string(k));
    ASSERT_NE(frame, nullptr);
    // A search by name would stop at the first match. Counting the frame's children shows
    // duplicates, which would bring the total to 6.
    for (plat::Node* c : frame->children()) found += c->name() == "spp_facebook_icon" + std::to_string(k);
  }
  EXPECT_EQ(found, 3);
}

TEST_F(SelectDialog, PlayAndCloseReportWithTheDialog) {
  // Keeps the layer from closing the dialog on a report, so that close can still be clicked after
  // play.
  layer_->close_reporters = false;
  VRK_DialogSelect* d = open_select();
  ASSERT_TRUE(harness.click("button_play"));
  harness.step_frames(6);
  ASSERT_TRUE(harness.click("button_close"));
  ASSERT_EQ(layer_->reports.size(), 2u);
  EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_select_play));
  EXPECT_EQ(layer_->reports[1], std::make_pair(static_cast<VRK_DialogPub*>(d), action_select_close));
  EXPECT_FALSE(d->closed());  // the listener closes it
  EXPECT_EQ(clicks(), 2);
}

// Play has nothing to do without a listener and stays silent, while close must work on its own and
// give back its place in open_dialogs.
TEST_F(SelectDialog, WithoutListenerPlayDoesNothingAndCloseClosesTheDialog) {
  VRK_DialogSelect* d = open_select(false);
  ASSERT_TRUE(harness.click("button_play"));
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(d->closed());
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(layer_->reports.empty());
}

}  // namespace
