/*
 * Drives the pause and rate dialogs through their buttons and checks what the listener hears, what
 * is saved and which Java methods are called. The two differ in who closes them: the pause dialog
 * reports itself and leaves closing to the listener, while the rate dialog reports a null dialog
 * and closes itself. The recording layer stands in as listener, and the Java registry and the
 * audio log are read back as evidence. Java answers and switches must be set before opening,
 * because the dialogs act on them as they open.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/VRK_DialogPause.h"
#include "dialogs/VRK_DialogRate.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

class PauseDialog : public DialogFixture {
 protected:
  VRK_DialogPause* open_pause() {
    VRK_DialogPause* d = open<VRK_DialogPause>(10);
    // Thirty frames are half a second, so the ad request that comes one second after opening is
    // still ahead when this returns.
    harness.step_frames(30);  // the layout has come in
    return d;
  }
};

struct PauseButtonCase {
  const char* button;
  VRK_DialogAction code;
};

class PauseButtons : public PauseDialog, public ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(PauseButtons, EachButtonClicksAndReportsItsCodeWithTheDialog) {
  // The layer would otherwise close the dialog from inside the report, and the test could not tell
  // whether the dialog had closed itself.
  layer_->close_reporters = false;
  VRK_DialogPause* d = open_pause();
  tap_on(harness.find(GetParam().button));
  // Stops here on a wrong number of reports, since the next lines index the first one.
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, d);
  EXPECT_EQ(layer_->reports[0].second, GetParam().code);
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(d->closed());  // the listener closes it
  EXPECT_EQ(g->open_dialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, PauseButtons,
                         ::testing::Values(PauseButtonCase{"button_close", action_pause_resume},
                                           PauseButtonCase{"button_home", action_pause_menu},
                                           PauseButtonCase{"button_retry", action_pause_retry}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(PauseDialog, ListenerClosingTheDialogCountsItDown) {
  open_pause();
  // close_reporters is on by default, so the layer closes the dialog during this click and the
  // count is down before any frame passes.
  ASSERT_TRUE(harness.click("button_close"));
  EXPECT_EQ(g->open_dialogs, 0);
  harness.step_frames(1);
  EXPECT_TRUE(layer_->children().empty());
}

TEST_F(PauseDialog, WithoutListenerButtonsOnlyClick) {
  // With no listener there is nobody to report to, yet the press must still sound.
  open<VRK_DialogPause>(10, false);
  harness.step_frames(30);
  ASSERT_TRUE(harness.click("button_home"));
  EXPECT_TRUE(layer_->reports.empty());
  EXPECT_EQ(clicks(), 1);
}

// The four switch buttons shown, in the order music, music2, sound, sound2.
std::string switches(const VRK_DialogPause* d) {
  std::string s;
  // A missing button reads the same as a hidden one, '0'. In each pair the first button stands for
  // "on", so music on with sound off gives "1001".
  for (const plat::Button* b : {d->button_music, d->button_music2, d->button_sound, d->button_sound2})
    s += b && b->visible() ? '1' : '0';
  return s;
}

TEST_F(PauseDialog, SwitchButtonsShowTheSwitchesAtOpening) {
  // Set before opening, since the buttons take their state from the switches then: music off and
  // sound on give "0110".
  g->ib_music = false;
  VRK_DialogPause* d = open_pause();
  EXPECT_EQ(switches(d), "0110");
}

TEST_F(PauseDialog, SoundSwitchFlipsSavesAndClicksOnlyWhenOn) {
  VRK_DialogPause* d = open_pause();
  // The click follows the new state of the switch, not the old one: turning sound off is silent,
  // turning it on is heard.
  tap_on(d->button_sound);
  EXPECT_FALSE(g->ib_sound);
  EXPECT_EQ(switches(d), "1001");
  // The switch is saved as text at the press itself, without waiting for the dialog to close.
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "false");
  EXPECT_EQ(clicks(), 0);  // switched off: silent
  harness.step_frames(6);
  tap_on(d->button_sound2);
  EXPECT_TRUE(g->ib_sound);
  EXPECT_EQ(switches(d), "1010");
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "true");
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(layer_->reports.empty());
}

TEST_F(PauseDialog, MusicSwitchStopsAndStartsTheGameMusicAtOnce) {
  VRK_DialogPause* d = open_pause();
  plat::Audio& audio = plat::Audio::instance();
  // The sound switch stays on here, so both music presses click, which makes the two clicks
  // counted at the end.
  tap_on(d->button_music);
  EXPECT_FALSE(g->ib_music);
  EXPECT_FALSE(audio.music_playing());
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "false");
  EXPECT_EQ(switches(d), "0110");
  harness.step_frames(6);
  tap_on(d->button_music2);
  EXPECT_TRUE(g->ib_music);
  EXPECT_TRUE(audio.music_playing());
  EXPECT_EQ(audio.music_path(), VRK_DialogPause::kGameMusic);
  EXPECT_TRUE(audio.log().back().op == plat::AudioOp::PlayEffect);  // the click comes after the music
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "true");
  EXPECT_EQ(switches(d), "1010");
  EXPECT_EQ(clicks(), 2);
}

TEST_F(PauseDialog, FullScreenAdsAreRequestedAtOnceAndOneSecondLater) {
  // Opened directly, not through open_pause, whose 30 frames would already use up half of the
  // second measured here.
  open<VRK_DialogPause>(10);
  EXPECT_EQ(java_calls("of_show_full_ad_0"), 1);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 0);
  // The second request falls on frame 60: after 59 frames there is none, after one more there is
  // one.
  harness.step_frames(59);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 0);
  harness.step_frames(1);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 1);
  // Three more seconds show that the request is made once and does not repeat.
  harness.advance(3);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 1);
}

TEST_F(PauseDialog, ClosedWithinTheSecondNoSecondAdIsRequested) {
  VRK_DialogPause* d = open<VRK_DialogPause>(10);
  // Closing at half a second must take the waiting request with it; otherwise an ad could come up
  // over the resumed game.
  harness.step_frames(30);
  d->VRK_of_close_dialog();
  harness.advance(2);
  EXPECT_EQ(java_calls("of_show_full_ad_1"), 0);
}

// Which layout opens and whether the native ad is placed, by the two Java answers.
struct NativeAdCase {
  std::int64_t with_full, can_play;
  bool ad;
};

class PauseNativeAd : public PauseDialog, public ::testing::WithParamInterface<NativeAdCase> {};

TEST_P(PauseNativeAd, NativeAdOnlyWhenBothQueriesSayYes) {
  // Both answers are registered before opening because the dialog picks its layout by them.
  java_answers("of_oriad_can_play_with_full", GetParam().with_full);
  java_answers("of_oriad_can_play", GetParam().can_play);
  VRK_DialogPause* d = open_pause();
  // The ad frame exists in one of the two layouts only, so finding it tells which one was loaded.
  const bool frame = PUI::VRK_of_find_by_name(d, VRK_DialogPause::kAdFrame) != nullptr;
  EXPECT_EQ(frame, GetParam().ad);
  const auto placed = plat::jni::Registry::instance().calls("of_oriad_play");
  ASSERT_EQ(placed.size(), GetParam().ad ? 1u : 0u);
  if (GetParam().ad) {
    EXPECT_EQ(placed[0].args.size(), 4u);
  }
  // The switch buttons must be bound in either layout.
  EXPECT_NE(d->button_music, nullptr);
}

// An answer has to be exactly 1 to count as yes: the case with 2 is refused although it is not
// zero.
INSTANTIATE_TEST_SUITE_P(Answers, PauseNativeAd,
                         ::testing::Values(NativeAdCase{1, 1, true}, NativeAdCase{0, 1, false},
                                           NativeAdCase{1, 0, false}, NativeAdCase{2, 1, false},
                                           NativeAdCase{0, 0, false}),
                         [](const auto& info) {
                           return "full" + std::to_string(info.param.with_full) + "_play" +
                                  std::to_string(info.param.can_play);
                         });

class RateDialog : public DialogFixture {
 protected:
  VRK_DialogRate* open_rate(bool listening) {
    VRK_DialogRate* d = open<VRK_DialogRate>(999, listening);
    harness.step_frames(40);
    return d;
  }
};

// One row gives a button, whether a listener is there, and the outcome expected: Java calls, a
// report, closing and clicks.
struct RateCase {
  const char* button;
  bool listening;
  int rates, mails;
  bool reported, closed;
  int clicks;
};

class RateButtons : public RateDialog, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateButtons, ButtonsReportWithoutTheDialogAndCloseIt) {
  const RateCase& c = GetParam();
  // The dialog may be closed by the tap, so this reference keeps it readable for the checks below.
  plat::RefPtr<VRK_DialogRate> d(open_rate(c.listening));
  tap_on(harness.find(c.button));
  EXPECT_EQ(java_calls("of_rate"), c.rates);
  EXPECT_EQ(java_calls("of_mail"), c.mails);
  if (c.reported) {
    ASSERT_EQ(layer_->reports.size(), 1u);
    // The layer cannot close a dialog it is not given, so a closed dialog here has closed itself.
    EXPECT_EQ(layer_->reports[0].first, nullptr);
    EXPECT_EQ(layer_->reports[0].second, action_rate_close);
  } else {
    EXPECT_TRUE(layer_->reports.empty());
  }
  EXPECT_EQ(d->closed(), c.closed);
  EXPECT_EQ(static_cast<plat::Node*>(d.get())->parent() == nullptr, c.closed);
  EXPECT_EQ(g->open_dialogs, c.closed ? 0 : 1);
  EXPECT_EQ(clicks(), c.clicks);
}

// "button_suggest" is the odd one out: it sends a mail but makes no report, no click sound and no
// close, even with a listener.
INSTANTIATE_TEST_SUITE_P(Buttons, RateButtons,
                         ::testing::Values(RateCase{"button_close", true, 0, 0, true, true, 1},
                                           RateCase{"button_close", false, 0, 0, false, true, 1},
                                           RateCase{"button_like_it", true, 1, 0, true, true, 1},
                                           RateCase{"button_like_it", false, 1, 0, false, true, 1},
                                           RateCase{"button_suggest", true, 0, 1, false, false, 0}),
                         [](const auto& info) {
                           return std::string(info.param.button) + (info.param.listening ? "_listened" : "_alone");
                         });

TEST_F(RateDialog, WithoutTheJavaHelperButtonsStillCloseOrStay) {
  // Uninstalled before opening, so the opening has to manage without Java too.
  host_java::uninstall();
  plat::RefPtr<VRK_DialogRate> d(open_rate(false));
  // Pressed first because it leaves the dialog open; "button_like_it" closes it and has to come
  // last.
  tap_on(harness.find("button_suggest"));
  EXPECT_FALSE(d->closed());
  tap_on(harness.find("button_like_it"));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(java_calls("of_rate") + java_calls("of_mail"), 0);
  EXPECT_EQ(g->open_dialogs, 0);
}

}  // namespace
