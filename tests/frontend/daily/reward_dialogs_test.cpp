/*
 * Checks the daily task, star gift and thanks dialogs: what they show, when their reward can be
 * claimed, and what a claim pays, saves, plays and reports. A test sets the shared state in `g`,
 * opens a dialog through open_played, which also makes it the target of the button helpers, then
 * presses a button or calls the handler directly. Results are read from memory and again from the
 * saved files, so a reward that is paid but not stored fails. The dialogs read their state when
 * opened, so `g` has to be prepared first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/VRK_DialogShop.h"
#include "dialogs/dialog_fixture.h"
#include "frontend/VRK_DialogTask.h"
#include "plat/audio.h"
#include "plat/label.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"

namespace {

// Shared helpers for the dialog tests. They act on `dialog_`, the dialog opened last, so opening
// another one redirects them.
class RewardDialogs : public DialogFixture {
 protected:
  void TearDown() override {
    // The reference is dropped before the base class takes down what the dialog was opened in.
    dialog_.reset();
    DialogFixture::TearDown();
  }

  template <class T>
  T* open_played() {
    T* d = open<T>();
    dialog_ = d;
    // Runs the opening frames before a test presses anything, so later frame counts start from the
    // press and not from the opening.
    harness.step_frames(40);
    return d;
  }

  plat::Button* button(const std::string& name) const {
    plat::Node* node = dialog_->find_by_name(name);
    // Null when the name is not found or the node is not a button, which get_it_usable treats as
    // not usable.
    return node ? node->as<plat::Button>() : nullptr;
  }
  bool get_it_usable() const {
    plat::Button* b = button("button_get_it");
    return b && b->visible() && b->enabled();
  }
  static int sounds(const std::string& path) {
    int n = 0;
    // Counts over the whole audio log, so the result includes sounds from dialogs opened earlier
    // in the same test.
    for (const auto& c : plat::Audio::instance().log()) n += c.op == plat::AudioOp::PlayEffect && c.path == path;
    return n;
  }
  std::vector<std::pair<VRK_DialogPub*, VRK_DialogAction>> reports() const { return layer_->reports; }
  // The owned counts of "hammer", "cross", "exchange", "reset" and "same".
  static std::vector<std::int64_t> owned(const VRK_CandyMagic& magic = *g->magic) {
    std::vector<std::int64_t> counts;
    for (const char* name : {"hammer", "cross", "exchange", "reset", "same"}) counts.push_back(magic.of_get_magic(name)->count);
    return counts;
  }
  static std::vector<std::int64_t> added(std::vector<std::int64_t> counts, const std::vector<std::int64_t>& more) {
    // `more` needs an entry for each count, in the same order as owned().
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += more[i];
    return counts;
  }
  using Report = std::pair<VRK_DialogPub*, VRK_DialogAction>;

  // Holds a reference so that a test can still ask a dialog whether it closed. Opening the next
  // dialog replaces it, so read the first one's state before that.
  plat::RefPtr<VRK_DialogPub> dialog_;
};

// ---- Daily task ----

struct KindCase {
  // Names the case in the test output, so it may hold only letters, digits and underscores.
  const char* about;
  std::int64_t succ, play, magic, star3;  // targets
  // The kind expected to be shown: 0 for wins, 1 for plays, 2 for boosters used, 3 for three-star
  // levels.
  int kind;
  std::int64_t target, progress;
  bool target_shown, progress_shown;
};

class DailyTaskKinds : public RewardDialogs, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DailyTaskKinds, ShowsTheLastKindThatHoldsWithItsLabels) {
  const KindCase& c = GetParam();
  VRK_VRK_CandyTask& task = *g->task;
  task.today_target_succ = c.succ;
  task.today_target_play = c.play;
  task.today_target_use_magic = c.magic;
  task.today_target_3star = c.star3;
  // Each kind gets a different progress, so a label that reads the wrong counter shows a wrong
  // number.
  task.today_real_succ = 1;
  task.today_real_play = 2;
  task.today_real_use_magic = 3;
  task.today_real_3star = 4;
  // The choice is checked first without a dialog, then the dialog has to show the same kind and
  // numbers.
  const auto view = VRK_DialogDailyTask::of_task_shown(task);
  EXPECT_EQ(view.kind, c.kind);
  EXPECT_EQ(view.target, c.target);
  EXPECT_EQ(view.progress, c.progress);

  open_played<VRK_DialogDailyTask>();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(shown(dialog_.get(), "task_type" + std::to_string(k)), k == c.kind) << k;
  const std::string kind = std::to_string(c.kind);
  EXPECT_EQ(shown(dialog_.get(), "label_target_" + kind), c.target_shown);
  EXPECT_EQ(shown(dialog_.get(), "label_real_" + kind), c.progress_shown);
  // The label texts are checked even where the label is expected to be hidden.
  EXPECT_EQ(text_of(dialog_.get(), "label_target_" + kind), std::to_string(c.target));
  EXPECT_EQ(text_of(dialog_.get(), "label_real_" + kind), std::to_string(c.progress));
}

// A kind holds when its target is above zero, and the highest such kind wins: with plays 5 and
// boosters 2, kind 2 is shown with target 2 and progress 3. With no target at all, kind 0 appears
// with progress 0, although one win is counted. Boosters show neither label, and stars show only
// the progress.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyTaskKinds,
    ::testing::Values(KindCase{"none", 0, 0, 0, 0, 0, 0, 0, true, true},
                      KindCase{"wins", 3, 0, 0, 0, 0, 3, 1, true, true},
                      KindCase{"plays_over_wins", 3, 5, 0, 0, 1, 5, 2, true, true},
                      KindCase{"boosters_over_plays", 0, 5, 2, 0, 2, 2, 3, false, false},
                      KindCase{"stars_over_wins", 1, 0, 0, 2, 3, 2, 4, false, true},
                      KindCase{"stars_over_all", 1, 5, 2, 6, 3, 6, 4, false, true}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(RewardDialogs, DailyTaskClaimPaysTenCoinsSavesBothFilesOnce) {
  g->magic->pub_money1 = 7;
  g->task->today_target_play = 3;
  g->task->today_real_play = 3;
  open_played<VRK_DialogDailyTask>();
  ASSERT_TRUE(get_it_usable()) << "progress equals target";
  ASSERT_TRUE(harness.click("button_get_it"));
  EXPECT_EQ(g->magic->pub_money1, 17);
  EXPECT_EQ(saved_economy().pub_money1, 17);
  // A fresh object loaded from storage proves that the claim was written, not just set in memory.
  VRK_VRK_CandyTask saved;
  saved.of_load();
  EXPECT_TRUE(saved.today_have_award);
  EXPECT_EQ(saved.today_target_play, 3);
  EXPECT_EQ(reports(), (std::vector<Report>{{nullptr, action_dialog_exit}}));
  EXPECT_TRUE(dialog_->closed());
  EXPECT_EQ(sounds(kAwardSound), 1);

  // A new dialog has nothing to claim, and a claim made anyway pays nothing.
  auto* again = open_played<VRK_DialogDailyTask>();
  EXPECT_FALSE(get_it_usable());
  EXPECT_FALSE(harness.click("button_get_it"));
  // Calls the handler past the hidden button: it has to check the claim itself. Here it pays
  // nothing and leaves the dialog open, unlike the star gift, which closes.
  again->on_get_it(nullptr);
  EXPECT_EQ(g->magic->pub_money1, 17);
  EXPECT_FALSE(again->closed());
}

struct HiddenCase {
  const char* about;
  std::int64_t target, progress;
  bool awarded;
};

class DailyTaskHidden : public RewardDialogs, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(DailyTaskHidden, GetItIsHiddenAndDisabledAndPaysNothing) {
  g->task->today_target_succ = GetParam().target;
  g->task->today_real_succ = GetParam().progress;
  g->task->today_have_award = GetParam().awarded;
  auto* d = open_played<VRK_DialogDailyTask>();
  plat::Button* get_it = button("button_get_it");
  ASSERT_NE(get_it, nullptr);
  EXPECT_FALSE(get_it->visible());
  EXPECT_FALSE(get_it->enabled());
  d->on_get_it(nullptr);
  EXPECT_EQ(g->magic->pub_money1, 0);
  // Closing has to work even when there is nothing to claim, and reports the same action as a
  // claim.
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_EQ(reports(), (std::vector<Report>{{nullptr, action_dialog_exit}}));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(clicks(), 0) << "the task's close is silent";
}

// Each case fails one condition alone: 2 of 3 is too little progress, 3 of 3 is enough but already
// claimed, and 0 of 0 would pass the comparison but has no target.
INSTANTIATE_TEST_SUITE_P(Unreachable, DailyTaskHidden,
                         ::testing::Values(HiddenCase{"below_target", 3, 2, false},
                                           HiddenCase{"claimed_today", 3, 3, true},
                                           HiddenCase{"no_target", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.about); });

// ---- Star gift ----

class StarGift : public RewardDialogs {
 protected:
  // A stage list whose levels hold `stars` stars in all.
  void stars(std::int64_t total) {
    // Replaces the whole stage list, so nothing set on the earlier one survives.
    g->stage = std::make_unique<VRK_CandyStage>("test");
    g->stage->points.resize(2);
    g->stage->points[0].stars = total / 2;
    // The second level takes the remainder, so odd totals stay exact: 3 becomes 1 and 2.
    g->stage->points[1].stars = total - total / 2;
  }
  // The rewards laid on "panel_pub1": each picture as "frame@x" (the coin as its file), in child order.
  std::vector<std::string> rewards() const {
    std::vector<std::string> out;
    plat::Node* pub = PUI::VRK_of_find_by_name(dialog_.get(), "panel_pub1");
    for (plat::Node* child : pub->children()) {
      auto* sprite = child->as<plat::Sprite>();
      // Only sprites at z 3 count as rewards; other children of the panel are skipped.
      if (!sprite || child->local_z() != 3) continue;
      // The coin is loaded from its own file and has no frame name, so its file name stands in.
      const std::string name = sprite->frame_name().empty() ? sprite->file() : sprite->frame_name();
      out.push_back(name + "@" + std::to_string(static_cast<int>(child->position().x)));
    }
    return out;
  }
};

struct TierCase {
  const char* about;
  VRK_VRK_VRK_CandyTaskStarGiftOne tier;
  std::vector<std::string> rewards;
};

class StarGiftTiers : public StarGift, public ::testing::WithParamInterface<TierCase> {};

TEST_P(StarGiftTiers, RewardsStandAtTheirPlaces) {
  // With the first tier claimed, the dialog moves on to the second, which holds the tier under
  // test. Its rewards are laid out even though 3 stars are short of the 10 needed.
  g->task->star_gifts[0].awarded = true;
  g->task->star_gifts[1] = GetParam().tier;
  stars(3);
  open_played<VRK_DialogStarGift>();
  EXPECT_EQ(rewards(), GetParam().rewards);
  EXPECT_EQ(text_of(dialog_.get(), "label_target"), std::to_string(GetParam().tier.stars_needed));
  EXPECT_EQ(text_of(dialog_.get(), "label_real"), "3");
}

// The tier values are stars needed, coins, hammer, cross, same, exchange and reset, while the
// pictures go coin, hammer, exchange, reset, cross, same. An amount above 1 still gives one
// picture: 2 crosses and 3 resets make two. Boosters stand 100 apart when there are two and 50
// apart when there are five.
INSTANTIATE_TEST_SUITE_P(
    Tiers, StarGiftTiers,
    ::testing::Values(TierCase{"coins_only", {10, 7, 0, 0, 0, 0, 0}, {"pic/icon_coin.png@188"}},
                      TierCase{"coins_and_hammer", {10, 7, 1, 0, 0, 0, 0}, {"pic/icon_coin.png@138", "magic_hammer.png@258"}},
                      TierCase{"all_six",
                               {10, 7, 1, 1, 1, 1, 1},
                               {"pic/icon_coin.png@40", "magic_hammer.png@110", "magic_exchange.png@160",
                                "magic_reset.png@210", "magic_cross.png@260", "magic_same.png@310"}},
                      TierCase{"boosters_no_coins",
                               {10, 0, 0, 2, 0, 0, 3},
                               {"magic_reset.png@238", "magic_cross.png@338"}}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(StarGift, ClaimPaysTheFirstUnclaimedTierAndSavesIt) {
  g->task->star_gifts[0].awarded = true;
  g->task->star_gifts[1] = {10, 7, 2, 0, 1, 0, 3};
  stars(12);
  // Taken before the claim, since the player may already own boosters and the test checks only
  // what is added.
  const std::vector<std::int64_t> before = owned();
  open_played<VRK_DialogStarGift>();
  ASSERT_TRUE(get_it_usable());
  ASSERT_TRUE(harness.click("button_get_it"));
  EXPECT_EQ(g->magic->pub_money1, 7);
  const VRK_CandyMagic saved = saved_economy();
  EXPECT_EQ(saved.pub_money1, 7);
  // The tier {10, 7, 2, 0, 1, 0, 3} gives 2 hammers, 1 same and 3 resets, rearranged here into the
  // order of owned().
  EXPECT_EQ(owned(), added(before, {2, 0, 0, 3, 1})) << "hammer, cross, exchange, reset, same";
  EXPECT_EQ(owned(saved), owned());
  VRK_VRK_CandyTask task;
  task.of_load();
  EXPECT_TRUE(task.star_gifts[1].awarded);
  EXPECT_FALSE(task.star_gifts[2].awarded);
  EXPECT_EQ(reports(), (std::vector<Report>{{nullptr, action_dialog_exit}}));
  EXPECT_EQ(sounds(kAwardSound), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(text_of(open_played<VRK_DialogStarGift>(), "label_target"), "15") << "the next tier";
}

TEST_F(StarGift, GetItHiddenWithTooFewStarsOrEveryTierClaimed) {
  stars(4);
  auto* d = open_played<VRK_DialogStarGift>();
  EXPECT_FALSE(get_it_usable()) << "4 of 5 stars";
  // A direct call with too few stars closes the dialog but neither pays nor marks the tier as
  // claimed.
  d->on_get_it(nullptr);
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_FALSE(g->task->star_gifts[0].awarded);
  EXPECT_TRUE(d->closed()) << "the claim ends as close does";

  for (auto& tier : g->task->star_gifts) tier.awarded = true;
  // Far more stars than needed, so only the claimed tiers can be what hides the button.
  stars(900);
  auto* all = open_played<VRK_DialogStarGift>();
  EXPECT_FALSE(get_it_usable()) << "nothing left to claim";
  all->on_get_it(nullptr);
  EXPECT_EQ(g->magic->pub_money1, 0);
}

// ---- Thanks ----

TEST_F(RewardDialogs, ThanksAddsTheBoostersAndReportsAfter234Frames) {
  auto* d = open_played<VRK_DialogThanks>();
  const std::vector<std::int64_t> before = owned();
  ASSERT_TRUE(harness.click("button_get_it"));
  // The boosters are added and saved at the press, before the box animation runs, so they do not
  // depend on the dialog staying open to its end.
  EXPECT_EQ(owned(), added(before, {1, 1, 1, 1, 1}));
  EXPECT_EQ(owned(saved_economy()), owned());
  // With the button disabled from the press on, it cannot be used to claim again during the
  // animation.
  EXPECT_FALSE(button("button_get_it")->enabled());
  EXPECT_FALSE(shown(d, "panel_pub1"));
  EXPECT_EQ(sounds(kAwardSound), 1);
  int boxes = 0;
  // The animated box is recognised by its type and its z of 10.
  for (plat::Node* child : d->children()) boxes += child->as<plat::SkeletonNode>() && child->local_z() == 10;
  EXPECT_EQ(boxes, 1);

  // Checks both sides of the limit: nothing is reported after 233 frames, and the next one both
  // reports and closes. At 60 frames a second that is 3.9 seconds.
  harness.step_frames(233);
  EXPECT_TRUE(reports().empty());
  EXPECT_FALSE(d->closed());
  harness.step_frames(1);
  EXPECT_EQ(reports(), (std::vector<Report>{{nullptr, action_thanks_getit}}));
  EXPECT_TRUE(d->closed());
}

TEST_F(RewardDialogs, ThanksParticlesStartHalfASecondAfterThePress) {
  auto* d = open_played<VRK_DialogThanks>();
  auto particles = [d] {
    int n = 0;
    // Whatever child stands at z 11 is counted as particles, without a look at its type.
    for (plat::Node* child : d->children()) n += child->local_z() == 11;
    return n;
  };
  ASSERT_TRUE(harness.click("button_get_it"));
  // Half a second is 30 frames, so the particles must be absent after 29 and present one frame
  // later.
  harness.step_frames(29);
  EXPECT_EQ(particles(), 0);
  harness.step_frames(1);
  EXPECT_EQ(particles(), 1);
}

}  // namespace
