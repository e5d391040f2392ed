/*
 * Drives the settings and help dialogs through their buttons and checks the flags in g, the saved
 * files, the click count, the reports to the layer and the number of open dialogs. Both dialogs
 * close themselves and report a null dialog with action_dialog_exit, so the report does not tell a
 * listener which one it was. The settings ask the social channel on opening and again a second
 * after a login or logout. Help opened from the settings becomes their child and has no listener.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_fixture.h"
#include "frontend/VRK_DialogHelp.h"
#include "frontend/VRK_DialogSetting.h"
#include "plat/audio.h"
#include "social_channel.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

class SettingDialog : public DialogFixture {
 protected:
  VRK_DialogSetting* open_setting(bool listening = true) {
    VRK_DialogSetting* d = open<VRK_DialogSetting>(999, listening);
    harness.step_frames(30);  // the layout has come in
    return d;
  }
  RecordingSocial social;
};

// The four switch buttons shown, in the order music, music2, sound, sound2.
std::string switches(const VRK_DialogSetting* d) {
  // A missing button reads as '0' too. Each switch owns two neighbouring places, one of which
  // should be 1: "0110" is music off and sound on.
  std::string s;
  for (const plat::Button* b : {d->button_music, d->button_music2, d->button_sound, d->button_sound2})
    s += b && b->visible() ? '1' : '0';
  return s;
}

struct SwitchCase {
  bool music, sound;
  const char* shown;
};

class SettingSwitches : public SettingDialog, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitches, EachSwitchShowsOneOfItsTwoButtons) {
  // The dialog takes the flags when it opens, so they are set first. The four cases cover both
  // switches in both states.
  g->ib_music = GetParam().music;
  g->ib_sound = GetParam().sound;
  EXPECT_EQ(switches(open_setting()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(States, SettingSwitches,
                         ::testing::Values(SwitchCase{true, true, "1010"}, SwitchCase{false, true, "0110"},
                                           SwitchCase{true, false, "1001"}, SwitchCase{false, false, "0101"}));

TEST_F(SettingDialog, MusicOffButtonStartsTheMusicSavesItAndShowsMusicOn) {
  g->ib_music = false;
  VRK_DialogSetting* d = open_setting();
  plat::Audio& audio = plat::Audio::instance();
  // button_music2 is the one shown while the music is off, so tapping it turns the music on;
  // button_music does the reverse.
  tap_on(d->button_music2);
  EXPECT_TRUE(g->ib_music);
  EXPECT_TRUE(audio.music_playing());
  EXPECT_EQ(audio.music_path(), VRK_DialogSetting::kGameMusic);
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "true");
  EXPECT_EQ(switches(d), "1010");
  EXPECT_EQ(clicks(), 1);
  harness.step_frames(6);
  tap_on(d->button_music);
  EXPECT_FALSE(g->ib_music);
  EXPECT_FALSE(audio.music_playing());
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "false");
  EXPECT_EQ(switches(d), "0110");
  EXPECT_TRUE(layer_->reports.empty());
}

TEST_F(SettingDialog, SoundOffIsSilentAndSoundOnClicks) {
  VRK_DialogSetting* d = open_setting();
  tap_on(d->button_sound);
  EXPECT_FALSE(g->ib_sound);
  EXPECT_EQ(switches(d), "1001");
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "false");
  // Turning the sound off counts no click and turning it on counts one: the click follows the new
  // state of the switch, not the old one.
  EXPECT_EQ(clicks(), 0);
  harness.step_frames(6);
  tap_on(d->button_sound2);
  EXPECT_TRUE(g->ib_sound);
  EXPECT_EQ(switches(d), "1010");
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "true");
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingDialog, CloseReportsWithoutItselfAndCloses) {
  VRK_DialogSetting* d = open_setting();
  ASSERT_TRUE(harness.click("button_close"));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, nullptr);
  EXPECT_EQ(layer_->reports[0].second, action_dialog_exit);
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingDialog, WithoutListenerCloseStillCloses) {
  VRK_DialogSetting* d = open_setting(false);
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_TRUE(d->closed());
  EXPECT_TRUE(layer_->reports.empty());
}

// The fixture counts calls by the name of the Java method. Neither button closes the dialog or
// reports to the layer's listener in place of that call.
TEST_F(SettingDialog, LeaderboardAndRateCallTheJavaSide) {
  VRK_DialogSetting* d = open_setting();
  tap_on(d->button_leaderboard);
  harness.step_frames(6);
  tap_on(d->button_rate);
  EXPECT_EQ(java_calls("of_goole_show"), 1);
  EXPECT_EQ(java_calls("of_rate"), 1);
  EXPECT_EQ(clicks(), 2);
  EXPECT_FALSE(d->closed());
}

TEST_F(SettingDialog, HelpOpensTheHelpDialogOnTheSettingsWithoutListener) {
  VRK_DialogSetting* d = open_setting();
  tap_on(d->button_help);
  VRK_DialogHelp* help = nullptr;
  for (plat::Node* child : d->children())
    if (auto* h = dynamic_cast<VRK_DialogHelp*>(child)) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->local_z(), 999);
  // Without a listener the help's close goes unreported, so the single report at the end comes
  // from the settings.
  EXPECT_EQ(help->listener, nullptr);
  EXPECT_EQ(g->open_dialogs, 2);
  // Leaving both through their close buttons: the help reports nothing, the count comes back to 0.
  harness.step_frames(30);
  // Both dialogs have a button_close, so the search starts at the dialog that is meant.
  tap_on(PUI::VRK_of_find_by_name(help, "button_close"));
  EXPECT_TRUE(help->closed());
  EXPECT_EQ(g->open_dialogs, 1);
  harness.step_frames(6);
  tap_on(PUI::VRK_of_find_by_name(d, "button_close"));
  EXPECT_EQ(g->open_dialogs, 0);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_dialog_exit);
}

TEST_F(SettingDialog, SocialPanelIsHiddenWhileTheChannelIsOff) {
  g->ib_use_social = false;
  open_setting();
  EXPECT_FALSE(harness.find("panel_pub2")->visible());
}

TEST_F(SettingDialog, EmptyAnswersShowLoginAndALoginShowsItAgainASecondLater) {
  g->ib_use_social = true;
  VRK_DialogSetting* d = open_setting();
  EXPECT_TRUE(d->button_facebook_login->visible());
  EXPECT_FALSE(d->button_facebook_logout->visible());
  EXPECT_FALSE(harness.find("sprite_coin_50")->visible());
  tap_on(d->button_facebook_login);
  EXPECT_EQ(social.count(MetaTovak::kLogin), 1);
  // Unlike the login button of the select dialog, this one makes no click.
  EXPECT_EQ(clicks(), 0);
  const int asked = social.count(MetaTovak::kIsLoggedIn);
  // Sixty frames make the second: by frame 59 nothing new has been asked, and frame 60 asks once.
  // The answer is still empty, so the login button stays.
  harness.step_frames(59);
  EXPECT_EQ(social.count(MetaTovak::kIsLoggedIn), asked);
  harness.step_frames(1);
  EXPECT_EQ(social.count(MetaTovak::kIsLoggedIn), asked + 1);
  EXPECT_TRUE(d->button_facebook_login->visible());
  EXPECT_FALSE(d->button_facebook_logout->visible());
}

TEST_F(SettingDialog, LoggedInShowsLogoutAndALogoutTurnsBackToLogin) {
  g->ib_use_social = true;
  social.answers[MetaTovak::kIsLoggedIn] = "true";
  VRK_DialogSetting* d = open_setting();
  EXPECT_FALSE(d->button_facebook_login->visible());
  EXPECT_TRUE(d->button_facebook_logout->visible());
  tap_on(d->button_facebook_logout);
  EXPECT_EQ(social.count(MetaTovak::kLogout), 1);
  social.answers[MetaTovak::kIsLoggedIn] = "True";  // only exactly "true" counts
  // Lets the second pass after which the dialog asks again, which is why the answer can still be
  // changed after the tap.
  harness.advance(1);
  EXPECT_TRUE(d->button_facebook_login->visible());
  EXPECT_FALSE(d->button_facebook_logout->visible());
}

class HelpDialog : public DialogFixture {};

// Which page is shown ('1' at its place) and which of next and ok.
std::string help_state(const VRK_DialogHelp* d) {
  // A null page reads as '0', but the two buttons are used unchecked, so the layout has to be in
  // before this is called.
  std::string s;
  for (const plat::Node* p : d->pages) s += p && p->visible() ? '1' : '0';
  s += d->button_next->visible() ? " next" : "";
  s += d->button_ok->visible() ? " ok" : "";
  return s;
}

TEST_F(HelpDialog, WalksTheSevenPagesWithNextThenOkAndOkCloses) {
  VRK_DialogHelp* d = VRK_DialogHelp::make(layer_, 999, layer_);
  ASSERT_NE(d, nullptr);
  harness.step_frames(30);
  EXPECT_EQ(clicks(), 1);  // opening shows the first page with the click
  const char* expected[] = {"1000000 next", "0100000 next", "0010000 next", "0001000 next",
                            "0000100 next", "0000010 next", "0000001 ok"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->page, i);
    EXPECT_EQ(help_state(d), expected[i]);
    harness.step_frames(6);
    // The last page shows ok in place of next, so six clicks lead through seven pages.
    if (i < 6) {
      ASSERT_TRUE(harness.click("button_next"));
    }
  }
  // Turning pages reports nothing; the layer hears of the help once, when it closes.
  EXPECT_TRUE(layer_->reports.empty());
  ASSERT_TRUE(harness.click("button_ok"));
  EXPECT_TRUE(d->closed());
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, nullptr);
  EXPECT_EQ(layer_->reports[0].second, action_dialog_exit);
  EXPECT_EQ(g->open_dialogs, 0);
  // One for opening, six for next and one for ok.
  EXPECT_EQ(clicks(), 8);
}

// Leaving early, here from the second page, gives the listener the same action as ok on the last
// page.
TEST_F(HelpDialog, CloseOnAnyPageReportsAndCloses) {
  VRK_DialogHelp* d = VRK_DialogHelp::make(layer_, 999, layer_);
  harness.step_frames(30);
  ASSERT_TRUE(harness.click("button_next"));
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_TRUE(d->closed());
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_dialog_exit);
}

}  // namespace
