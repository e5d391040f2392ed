/*
 * Opens the daily sign-in dialog on the built menu and checks which day it marks, which days it
 * dims and which button takes the reward. The saved record holds the date of the last sign-in and
 * the length of the streak, and the fixed clock decides what counts as today. Taking the reward
 * ends the day's offer, while closing the dialog leaves it open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/menu/menu_fixture.h"
#include "toolkit/ui/PUI.h"

namespace {

using menu_test::MenuFixture;

class SignIn : public MenuFixture {
 protected:
  // A streak of `days` days that ended yesterday.
  void signed_until_yesterday(int days) {
    // 86400 seconds are one day, so this is the day number just before the one the fixed clock
    // gives.
    const std::int64_t yesterday = host_java::day_number(menu_test::kNow - 86400);
    PF::save_string(VRK_CandyMagic::kSignedFile,
                    PF::create_key("date", yesterday) + PF::create_key("count", static_cast<std::int64_t>(days)));
  }

  // The opacity of each day of the dialog, as "255 180 ...".
  static std::string day_opacities(plat::Node* dialog) {
    // Stops at the first day that is missing, which leaves the text shorter than seven values and
    // fails the comparison.
    std::string out;
    for (int i = 0; i < 7; ++i) {
      plat::Node* day = PUI::VRK_of_find_by_name(dialog, "daily_award" + std::to_string(i));
      if (!day) break;
      out += (i ? " " : "") + std::to_string(day->opacity());
    }
    return out;
  }
};

TEST_F(SignIn, DayThreeMarksTheThirdDayAndDimsTheTwoBefore) {
  // Two days signed make today the third, which is index 2 because the day nodes count from 0.
  // Indexes 0 and 1 are dimmed to 180.
  signed_until_yesterday(2);
  open_built();
  plat::Node* dialog = menu->VRK_VRK_of_everyday_sign_show();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), menu);
  EXPECT_EQ(dialog->local_z(), VRK_LayerMenu::kZSignIn);
  const plat::Vec2 day3 = PUI::VRK_of_find_by_name(dialog, "daily_award2")->position();
  EXPECT_EQ(PUI::VRK_of_find_by_name(dialog, "node_checked")->position(), day3);
  EXPECT_EQ(PUI::VRK_of_find_by_name(dialog, "node_checked_frame")->position(), day3);
  EXPECT_EQ(day_opacities(dialog), "180 180 255 255 255 255 255");
}

TEST_F(SignIn, TheFirstDayDimsNothingAndGetItTakesTheRewardOnce) {
  open_built();
  const std::int64_t lives = g->magic->pub_life;
  plat::Node* dialog = menu->VRK_VRK_of_everyday_sign_show();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(day_opacities(dialog), "255 255 255 255 255 255 255");
  harness.advance(1);
  ASSERT_TRUE(harness.click("button_get_it"));
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_GT(g->magic->pub_life, lives) << "the first day's lives";
  EXPECT_EQ(g->magic->of_everyday_signed_count(), -1) << "signed today";
  EXPECT_EQ(menu->VRK_VRK_of_everyday_sign_show(), nullptr) << "nothing opens the same day";
}

TEST_F(SignIn, CloseRemovesTheDialogWithoutTheReward) {
  open_built();
  const std::int64_t lives = g->magic->pub_life;
  plat::Node* dialog = menu->VRK_VRK_of_everyday_sign_show();
  ASSERT_NE(dialog, nullptr);
  harness.advance(1);
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_EQ(g->magic->pub_life, lives);
  // Still 1 and not -1: the first day remains to be taken.
  EXPECT_EQ(g->magic->of_everyday_signed_count(), 1);
}

}  // namespace
