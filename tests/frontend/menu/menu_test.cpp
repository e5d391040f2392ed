/*
 * Drives the built home menu through clicks, keys and simulated time, then checks what reached the
 * saved settings, the audio log and the Java call log. Each test goes through open_built(), so the
 * loading is over before anything is clicked. Whatever the build has to pick up, such as a saved
 * switch, a run count or the ads setting, is set before that call. Tests that look at the audio of
 * a click reset the audio log after the build, because the build may start music of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/VRK_LayerF3Group.h"
#include "frontend/menu/menu_fixture.h"
#include "plat/event.h"
#include "plat/menu.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"

namespace {

using menu_test::MenuFixture;

class Menu : public MenuFixture {
 protected:
  // Which of the four switch buttons show, as "music1 sound1" and so on.
  std::string switches() const {
    // Adding 7 skips the prefix "button_", so "button_music1" gives "music1". A button that can't
    // be found is left out just like a hidden one, so a missing node also fails the comparison.
    std::string out;
    for (const char* name : {"button_music1", "button_music2", "button_sound1", "button_sound2"}) {
      plat::Node* b = PUI::VRK_of_find_by_name(menu->menu_panel, name);
      if (b && b->visible()) out += std::string(out.empty() ? "" : " ") + (name + 7);
    }
    return out;
  }

  // The group page on top of the stack, or null.
  static VRK_LayerF3Group* group_page() {
    return VRK_LayerF3Group::of_layer_of(plat::Director::instance().top_scene());
  }
};

TEST_F(Menu, BuiltWithTheSwitchesAsSavedAndTheGameMusic) {
  // Only the sound is saved as off. Music has no saved value here and comes up on, which gives
  // "music1 sound2": the button ending in 1 shows while a switch is on, the one ending in 2 while
  // it is off.
  PF::save_string(VRK_CandyManager::kSoundFile, "false");
  open_built();
  EXPECT_EQ(switches(), "music1 sound2");
  EXPECT_EQ(plat::Audio::instance().music_path(), "music/music_gaming.ogg");
  EXPECT_TRUE(plat::Audio::instance().music_playing());
  EXPECT_NE(menu->touch_listener.get(), nullptr);
}

TEST_F(Menu, NoMusicAtTheBuildWhenMusicIsOff) {
  PF::save_string(VRK_CandyManager::kMusicFile, "false");
  open_built();
  EXPECT_EQ(switches(), "music2 sound1");
  // The log is not reset after the build here, since the build itself must not have started any
  // music.
  EXPECT_TRUE(audio(plat::AudioOp::PlayMusic).empty());
}

TEST_F(Menu, MusicSwitchStopsAtOnceAndRestartsWithTheMenuMusic) {
  open_built();
  // Without this reset the PlayMusic of the build would stand in the list checked after the second
  // click, which must hold the restart alone.
  plat::Audio::instance().reset();
  ASSERT_TRUE(harness.click("button_music1"));
  EXPECT_FALSE(g->ib_music);
  EXPECT_FALSE(plat::Audio::instance().music_playing());
  EXPECT_EQ(audio(plat::AudioOp::StopMusic).size(), 1u);
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "false");
  EXPECT_EQ(switches(), "music2 sound1");
  harness.advance(0.1);
  ASSERT_TRUE(harness.click("button_music2"));
  EXPECT_TRUE(g->ib_music);
  EXPECT_EQ(audio(plat::AudioOp::PlayMusic), std::vector<std::string>{"music/music_menu.ogg"});
  // The order matters here: the music restarts first, and the click sound is the last entry of the
  // log.
  EXPECT_TRUE(plat::Audio::instance().log().back().op == plat::AudioOp::PlayEffect);
  EXPECT_TRUE(plat::Audio::instance().music_playing());
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), "true");
  EXPECT_EQ(switches(), "music1 sound1");
  EXPECT_EQ(audio(plat::AudioOp::PlayEffect),
            (std::vector<std::string>{VRK_LayerMenu::kClickSound, VRK_LayerMenu::kClickSound}));
}

TEST_F(Menu, SoundSwitchOffIsSilentAndBackOnClicks) {
  open_built();
  plat::Audio::instance().reset();
  ASSERT_TRUE(harness.click("button_sound1"));
  EXPECT_FALSE(g->ib_sound);
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "false");
  EXPECT_EQ(switches(), "music1 sound2");
  // The new state applies before the click sound is decided. Switching off is therefore silent,
  // while switching on below already gives one click.
  EXPECT_TRUE(audio(plat::AudioOp::PlayEffect).empty());
  harness.advance(0.1);
  ASSERT_TRUE(harness.click("button_sound2"));
  EXPECT_TRUE(g->ib_sound);
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), "true");
  EXPECT_EQ(switches(), "music1 sound1");
  EXPECT_EQ(audio(plat::AudioOp::PlayEffect), std::vector<std::string>{VRK_LayerMenu::kClickSound});
}

TEST_F(Menu, TheFirstRunCountsOneFiveSecondsAfterTheMenu) {
  open_built();
  // Stops one frame short of five seconds, at 60 frames a second. The single step after it
  // completes the time, which pins the count to that frame.
  harness.advance(5.0 - 1.0 / 60);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "");
  harness.step_frames(1);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "1");
  harness.advance(10);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "1") << "counted once";
}

TEST_F(Menu, ALaterRunAddsOneToTheSavedCount) {
  // The count is kept as text, so "41" has to be read as a number before one is added.
  PF::save_string(VRK_LayerMenu::kRunCounterFile, "41");
  open_built();
  harness.advance(5);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "42");
}

// The five seconds run only while the menu is the running scene. Two seconds pass before the play
// click, the ten under the group page don't count, and about three are left after the return.
TEST_F(Menu, APlayWithinTheFiveSecondsPostponesTheCountUntilTheMenuShowsAgain) {
  open_built();
  harness.advance(2);
  ASSERT_TRUE(harness.click("button_play"));
  harness.advance(10);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "");
  plat::Director::instance().pop_scene();
  harness.step_frames(1);
  // Three seconds are 180 frames. With the step above, 179 frames have passed since the return and
  // nothing is saved yet; two more frames bring the count.
  harness.advance(3.0 - 2.0 / 60);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "");
  harness.advance(2.0 / 60);
  EXPECT_EQ(PF::read_string(VRK_LayerMenu::kRunCounterFile), "1");
}

TEST_F(Menu, PlayPreparesTheStageListPushesTheGroupPageAndSubmitsTheProgress) {
  open_built();
  plat::Audio::instance().reset();
  ASSERT_TRUE(harness.click("button_play"));
  ASSERT_NE(g->stage, nullptr);
  EXPECT_EQ(g->model, "001");
  EXPECT_TRUE(g->stage->from_menu);
  EXPECT_NE(group_page(), nullptr);
  EXPECT_EQ(audio(plat::AudioOp::PlayEffect), std::vector<std::string>{VRK_LayerMenu::kClickSound});
  // java_args gives one inner list for each call, so comparing with a single list also shows that
  // the progress was submitted just once.
  const std::vector<std::vector<std::string>> submitted = {{"0", std::to_string(g->stage->max_index)}};
  EXPECT_EQ(java_args("of_google_submit_without_login"), submitted);
}

// The touch listener is registered while the built menu is on screen and removed each time it leaves, so
// play, back, play leaves it registered once and frees nothing twice (ASan reports a second removal).
TEST_F(Menu, PlayBackPlayTwiceRegistersAndRemovesTheTouchListenerOnce) {
  open_built();
  auto& events = plat::Director::instance().events();
  // The count with the built menu on screen is the baseline. A listener left over or registered
  // twice in a round would make the later count differ from it.
  const std::size_t on_screen = events.listener_count();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(harness.click("button_play"));
    // The push takes effect with the next frame. Only after this step is the group page running
    // and the menu's listener gone.
    harness.step_frames(1);
    EXPECT_EQ(menu->touch_listener.get(), nullptr);
    ASSERT_NE(group_page(), nullptr);
    EXPECT_EQ(plat::Director::instance().running_scene(), group_page()->parent());
    harness.key_released(plat::KeyCode::Back);  // the group page closes
    harness.step_frames(1);
    ASSERT_NE(menu->touch_listener.get(), nullptr);
    EXPECT_EQ(events.listener_count(), on_screen);
    EXPECT_EQ(plat::Director::instance().running_scene(), menu->parent());
  }
  // The menu still claims touches and its buttons still work.
  harness.tap(10, 10);
  // The click after two rounds shows that the buttons still get their touches while the menu's own
  // listener is registered again.
  EXPECT_TRUE(harness.click("button_rate"));
  EXPECT_EQ(java_calls("of_rate"), 1u);
}

TEST_F(Menu, BackAndBackspaceAskTheJavaSideToExit) {
  open_built();
  harness.key_released(plat::KeyCode::None);
  EXPECT_EQ(java_calls("of_exit"), 0u);
  harness.key_released(plat::KeyCode::Back);
  EXPECT_EQ(java_calls("of_exit"), 1u);
  // The menu stays open after asking, so a second key asks again and the count goes to 2.
  harness.key_released(plat::KeyCode::Backspace);
  EXPECT_EQ(java_calls("of_exit"), 2u);
}

TEST_F(Menu, RateAndRank) {
  open_built();
  ASSERT_TRUE(harness.click("button_rate"));
  ASSERT_TRUE(harness.click("button_rank"));
  EXPECT_EQ(java_calls("of_rate"), 1u);
  EXPECT_EQ(java_calls("of_goole_show"), 1u);
}

class IconAd : public Menu, public ::testing::WithParamInterface<bool> {};

TEST_P(IconAd, FarOffScreenPulsingAndShownOnlyWhenAnIconAdCanPlay) {
  const bool ads = GetParam();
  // Has to come before the build, because the icon's visibility is compared as the build left it.
  host_java::set_ads_play(ads);
  open_built();
  auto* icon = dynamic_cast<plat::ImageEntry*>(PUI::VRK_of_find_by_name(menu, VRK_LayerMenu::kIconAdName));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->visible(), ads);
  EXPECT_FLOAT_EQ(icon->position().x, 40 - 10000);
  EXPECT_FLOAT_EQ(icon->position().y, 800 - 40);
  // Even the right edge of the icon has a negative world x, so no part of it reaches the screen.
  EXPECT_LT(icon->to_world({icon->content_size().width, 0}).x, 0) << "never on screen";
  // The two checks are one second apart and catch both ends of the pulse: scale 0.5 after the
  // first second, 0.6 after the next.
  harness.advance(1);
  EXPECT_NEAR(icon->scale_x(), 0.5f, 1e-4);
  harness.advance(1);
  EXPECT_NEAR(icon->scale_x(), 0.6f, 1e-4);
  // Activated directly, since no tap can reach an icon this far out. The Java call is expected in
  // both runs, even when the icon is hidden.
  icon->activate();
  EXPECT_EQ(java_calls("of_iconad_play"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ads, IconAd, ::testing::Bool());

TEST_F(Menu, PlayButtonPulsesForever) {
  open_built();
  plat::Node* play = PUI::VRK_of_find_by_name(menu->menu_panel, "button_play");
  ASSERT_NE(play, nullptr);
  // The dump is text that names the running actions, so finding the word is enough. The whole dump
  // is printed when it is absent.
  EXPECT_NE(plat::Harness::dump(play).find("RepeatForever"), std::string::npos) << plat::Harness::dump(play);
}

}  // namespace
