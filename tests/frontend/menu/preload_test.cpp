/*
 * Follows the loading phase that comes before the menu: how the preload list is worked off, what
 * the bar shows and when the menu appears. The schedule tests put their own list in place, open
 * the menu and turn its state into one text line for each change, which is compared with the
 * expected lines. The other tests run with the shipped list and look at the loaded sheets and at
 * the native ad shown during loading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/menu/menu_fixture.h"
#include "plat/layout.h"
#include "plat/log.h"
#include "plat/sprite_frame.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"

namespace {

using menu_test::MenuFixture;

class Preload : public MenuFixture {
 protected:
  // Gives -1 when the bar can't be found, a value that can't be mistaken for an empty bar at 0.
  float bar() const {
    auto* b = dynamic_cast<plat::LoadingBar*>(PUI::VRK_of_find_by_name(menu->loading_panel, "loadingbar_percent"));
    return b ? b->percent() : -1;
  }

  // One line per frame in which the loading moved on (frame 0 is the set-up): the bar and what is left.
  std::string sample() const {
    char line[96];
    std::snprintf(line, sizeof line, "frame %d: bar %.1f, sounds %zu, sheets %zu%s", frame(), bar(),
                  menu->sounds_to_load.size(), menu->pictures_to_load.size(), menu->menu_panel ? ", menu" : "");
    return line;
  }

  // Starts with the state right after open() and adds a line only when something besides the frame
  // number changed, which is why the comparison begins at the colon. The limit ends the loop if
  // the menu never comes; the last line then lacks ", menu".
  std::vector<std::string> run_to_menu(int limit_frames) {
    std::vector<std::string> lines{sample()};
    while (!menu->menu_panel && frame() < limit_frames) {
      harness.step_frames(1);
      std::string now = sample();
      if (now.substr(now.find(':')) != lines.back().substr(lines.back().find(':'))) lines.push_back(now);
    }
    return lines;
  }
};

// One case: the test name, the text of the list file, the lines expected from run_to_menu() and
// the sound paths in the order they are preloaded.
struct Schedule {
  const char* name;
  const char* list;
  std::vector<std::string> steps;
  std::vector<std::string> preloaded;
};

class PreloadSchedule : public Preload, public ::testing::WithParamInterface<Schedule> {};

// Each step shows the bar before it takes its item; a sound is followed by 0.03 s (2 frames), a sheet by
// 0.2 s (12 frames), the step that finds nothing left by 0.5 s (30 frames) before the menu. The set-up runs
// the first step before frame 1, and the first delay counts from frame 1.
TEST_P(PreloadSchedule, BarAndMenuFrames) {
  // The list must be in place before open(), because the set-up already takes the first item.
  use_preload_list(GetParam().list);
  open();
  EXPECT_EQ(run_to_menu(120), GetParam().steps);
  EXPECT_EQ(audio(plat::AudioOp::PreloadEffect), GetParam().preloaded);
}

// In the first case three items make the bar go 0, 33.3, 66.7 and 100. The frames add up from the
// delays: 0 + 2 = 2, 2 + 2 = 4, 4 + 12 = 16 and 16 + 30 = 46. With nothing to load the bar stays
// at 0.0 and only the last delay runs, so the menu comes at frame 30.
INSTANTIATE_TEST_SUITE_P(
    Lists, PreloadSchedule,
    ::testing::Values(
        Schedule{"two_sounds_and_a_sheet_blank_lines_skipped",
                 "[sound]\nsound_a.ogg\n\nsound_b.ogg\n\n[sound]\n[picture]\ntex/ui\n[picture]\n",
                 {"frame 0: bar 0.0, sounds 1, sheets 1", "frame 2: bar 33.3, sounds 0, sheets 1",
                  "frame 4: bar 66.7, sounds 0, sheets 0", "frame 16: bar 100.0, sounds 0, sheets 0",
                  "frame 46: bar 100.0, sounds 0, sheets 0, menu"},
                 {"music/sound_a.ogg", "music/sound_b.ogg"}},
        Schedule{"empty_list_menu_half_a_second_after_the_set_up", "[sound]\n[sound]\n[picture]\n[picture]\n",
                 {"frame 0: bar 0.0, sounds 0, sheets 0", "frame 30: bar 0.0, sounds 0, sheets 0, menu"},
                 {}},
        Schedule{"no_list", "",
                 {"frame 0: bar 0.0, sounds 0, sheets 0", "frame 30: bar 0.0, sounds 0, sheets 0, menu"},
                 {}}),
    [](const ::testing::TestParamInfo<Schedule>& info) { return std::string(info.param.name); });

TEST_F(Preload, TheShippedListLoadsEverySheetTheGameDrawsFrom) {
  open_built();
  auto& frames = plat::SpriteFrameCache::instance();
  EXPECT_TRUE(frames.has_sheet(game_sheets::kParticleSheet));
  const auto sheets = game_sheets::picture_sheets();
  ASSERT_FALSE(sheets.empty());
  for (const auto& sheet : sheets) EXPECT_TRUE(frames.has_sheet(sheet + ".plist")) << sheet;
  EXPECT_EQ(audio(plat::AudioOp::PreloadEffect).size(), game_sheets::preload_record(game_sheets::kSoundRecord).size());
  EXPECT_FALSE(menu->loading_panel->visible());
  // The hide call is made once when loading ends, even though this test never turned the ads on.
  EXPECT_EQ(java_calls("of_oriad_hide"), 1u);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(plat::Log::instance().missing().empty()) << plat::Log::instance().missing().front();
}

TEST_F(Preload, NoNativeAdWhenNoneCanPlay) {
  open();
  EXPECT_EQ(java_calls("of_oriad_play"), 0u);
}

TEST_F(Preload, TheNativeAdSitsOverTheLoadingPanelsSlotWhenItCanPlay) {
  host_java::set_ads_play(true);
  open();
  plat::Node* slot = PUI::VRK_of_find_by_name(menu->loading_panel, "sp_oriad");
  ASSERT_NE(slot, nullptr);
  const auto calls = java_args("of_oriad_play");
  ASSERT_EQ(calls.size(), 1u);
  // The third argument is the width of the slot, cut to a whole number and passed as text.
  EXPECT_EQ(calls[0][2], std::to_string(static_cast<long long>(slot->content_size().width)));
}

}  // namespace
