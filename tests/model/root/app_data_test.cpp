/*
 * Runs a real VRK_CandyManager against the fixture's temporary asset and save files and checks
 * what it reads, derives and writes around VRK_of_init_app_data. Inputs go in first, as asset
 * files, saved strings, the display size, the clock or Java answers; then a manager is made, a
 * loading call runs, and its public fields are compared. Round-trip tests save from one manager
 * and load into a second, so a value can only have travelled through the files. Table-driven tests
 * build a new manager for each case, which keeps one case's fields out of the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/root/root_fixture.h"
#include "plat/clock.h"
#include "toolkit/PF.h"

namespace {

class AppDataTest : public root_test::RootFixture {};

TEST_F(AppDataTest, TheConstructorMakesTheEconomyAndTheTaskAndTouchesNoFile) {
  // The read log belongs to a shared service, so it is emptied just before the construction; what
  // the later check sees can then only come from the constructor.
  plat::Files::instance().clear_read_log();
  VRK_CandyManager m;
  ASSERT_NE(m.magic, nullptr);
  ASSERT_NE(m.task, nullptr);
  EXPECT_EQ(m.stage, nullptr);
  EXPECT_EQ(m.screen, nullptr);
  EXPECT_EQ(m.last_level_started, -1);
  EXPECT_EQ(m.app_same_bomb_type, 1);
  EXPECT_FALSE(m.coin_ui_enabled);
  EXPECT_TRUE(plat::Files::instance().read_log().empty());
  EXPECT_TRUE(plat::Files::instance().list_writable().empty());
  EXPECT_TRUE(plat::jni::Registry::instance().log().empty());
}

TEST_F(AppDataTest, TheGlobalRootExistsFromTheStart) {
  ASSERT_NE(g, nullptr);
  // Both names must point at one object, or code using g and code using pub_game would change
  // different models.
  EXPECT_EQ(g, pub_game);
  EXPECT_NE(g->magic, nullptr);
}

TEST_F(AppDataTest, ConfigurationValues) {
  struct Case {
    std::string config;
    bool line_movie, social;
    std::int32_t bomb_type;
  };
  // Only 2 and 3 replace the default bomb type 1; an out-of-range 4 and a non-number fall back to
  // it. The switches ignore surrounding blanks and line ends, so " true\r\n" counts, but the word
  // must be lower-case true: "True" and "yes" leave them off.
  const std::vector<Case> cases = {
      {"", false, false, 1},
      {"[app_same_bomb_type]3[app_same_bomb_type]", false, false, 3},
      {"[app_same_bomb_type]2[app_same_bomb_type]", false, false, 2},
      {"[app_same_bomb_type]4[app_same_bomb_type]", false, false, 1},
      {"[app_same_bomb_type]x[app_same_bomb_type]", false, false, 1},
      {"[ib_use_line_movie] true\r\n[ib_use_line_movie][ib_use_social]true[ib_use_social]", true, true, 1},
      {"[ib_use_line_movie]True[ib_use_line_movie][ib_use_social]yes[ib_use_social]", false, false, 1},
  };
  for (const auto& c : cases) {
    // Replaces the configuration written by SetUp. It has to come before VRK_of_init_app_data,
    // which is the call that reads it; the constructor opens no file.
    write_asset("config/ormel_config", c.config);
    VRK_CandyManager m;
    m.VRK_of_init_app_data();
    EXPECT_EQ(m.ib_use_line_movie, c.line_movie) << c.config;
    EXPECT_EQ(m.ib_use_social, c.social) << c.config;
    EXPECT_EQ(m.app_same_bomb_type, c.bomb_type) << c.config;
  }
}

TEST_F(AppDataTest, ScaleFactorsAndVisibleSize) {
  // Half of 480x800 on both axes: 240/480 and 400/800 each give 0.5, so the common scale is 0.5
  // too.
  plat::Display::instance().set_visible_size({240, 400});
  VRK_CandyManager m;
  // A leftover count, to show that initialising clears it.
  m.open_dialogs = 3;
  m.VRK_of_init_app_data();
  EXPECT_EQ(m.open_dialogs, 0);
  EXPECT_FLOAT_EQ(m.visible_size.width, 240);
  EXPECT_FLOAT_EQ(m.visible_size.height, 400);
  EXPECT_FLOAT_EQ(m.scale_x, 0.5f);
  EXPECT_FLOAT_EQ(m.scale_y, 0.5f);
  EXPECT_FLOAT_EQ(m.scale, 0.5f);
}

TEST_F(AppDataTest, SoundAndMusicSwitches) {
  struct Case {
    const char* music;  // nullptr: no file
    const char* sound;
    bool music_on, sound_on;
  };
  // Only the exact text "false" switches a channel off. A missing file, an empty one, another
  // case, a leading space or a trailing line end all leave it on.
  const std::vector<Case> cases = {
      {nullptr, nullptr, true, true},   {"false", "false", false, false}, {"true", "false", true, false},
      {"False", "false\n", true, true}, {"", " false", true, true},
  };
  for (const auto& c : cases) {
    for (const auto& [file, value] : {std::pair{"ib_music", c.music}, std::pair{"ib_sound", c.sound}}) {
      // Files outlive the loop round, so the previous case's value must go or the nullptr case
      // would read it.
      std::filesystem::remove(writable_ + file);
      if (value) PF::save_string(file, value);
    }
    VRK_CandyManager m;
    // Starting from off proves that initialising sets true itself and does not merely keep a
    // default.
    m.ib_music = m.ib_sound = false;
    m.VRK_of_init_app_data();
    EXPECT_EQ(m.ib_music, c.music_on) << (c.music ? c.music : "none");
    EXPECT_EQ(m.ib_sound, c.sound_on) << (c.sound ? c.sound : "none");
  }
}

TEST_F(AppDataTest, TheSwitchesFilesRoundTrip) {
  for (const bool on : {false, true}) {
    VRK_CandyManager m;
    m.ib_music = on;
    // The two switches get opposite values, so a mix-up of the two files or fields would show in
    // both rounds.
    m.ib_sound = !on;
    m.of_save_music_switch();
    m.of_save_sound_switch();
    EXPECT_EQ(PF::read_string("ib_music"), on ? "true" : "false");
    EXPECT_EQ(PF::read_string("ib_sound"), on ? "false" : "true");
    VRK_CandyManager back;
    back.VRK_of_init_app_data();
    EXPECT_EQ(back.ib_music, on);
    EXPECT_EQ(back.ib_sound, !on);
  }
}

TEST_F(AppDataTest, SocialTextsRoundTrip) {
  VRK_CandyManager m;
  m.facebook_userid = "u42";
  // Two UTF-8 bytes for one letter here, and quotes, brackets and a CRLF below: the texts must
  // come back byte for byte, with no trimming or line-end conversion.
  m.facebook_username = "Zo\xc3\xab";
  m.facebook_rank_string = "[{\"score\":1}]\r\n";
  m.of_facebook_save_data();
  EXPECT_EQ(PF::read_string("is_facebook_userid"), "u42");
  EXPECT_EQ(PF::read_string("is_facebook_username"), "Zo\xc3\xab");
  EXPECT_EQ(PF::read_string("is_facebook_rank_string"), "[{\"score\":1}]\r\n");
  VRK_CandyManager back;
  back.VRK_of_init_app_data();
  EXPECT_EQ(back.facebook_userid, "u42");
  EXPECT_EQ(back.facebook_username, "Zo\xc3\xab");
  EXPECT_EQ(back.facebook_rank_string, "[{\"score\":1}]\r\n");
}

TEST_F(AppDataTest, SeedsRandFromTheEngineClockThenLoadsEconomyAndTask) {
  // The fraction is dropped when the clock becomes a seed: 4242.9 seeds with 4242, the value used
  // for the reference draws below.
  plat::Clock::instance().reset(4242.9);
  std::srand(4242);
  // Replays what initialising should do with the generator: the first draw modulo 4 picks the kind
  // of task, and the second is what the next caller of rand() must receive.
  const int task_draw = std::rand() % 4;
  const int after = std::rand();
  VRK_CandyManager m;
  m.VRK_of_init_app_data();
  EXPECT_EQ(std::rand(), after);  // the new day's task drew once, nothing else did
  // The order matters: the position in this array is the number drawn, so 0 means play and 3 means
  // use magic.
  const std::int64_t targets[4] = {m.task->today_target_play, m.task->today_target_succ,
                                   m.task->today_target_3star, m.task->today_target_use_magic};
  EXPECT_GT(targets[task_draw], 0);
  EXPECT_FALSE(PF::read_string("candy_magic_save.100").empty());
  EXPECT_FALSE(PF::read_string("today_task_20240131").empty());
  EXPECT_EQ(m.magic->last_tiger_second, now);
}

TEST_F(AppDataTest, TheTestSwitch) {
  struct Case {
    std::string config;
    std::int64_t java;  // -1: no such method
    bool on;
  };
  // Either source is enough. Java must answer exactly 1, since 2 does not count, and a Java 0 does
  // not cancel a true in the configuration, whose value is trimmed but case-sensitive.
  const std::vector<Case> cases = {
      {"", -1, false},
      {"[unlock_all]true[unlock_all]", -1, true},
      {"[unlock_all] true [unlock_all]", -1, true},
      {"[unlock_all]TRUE[unlock_all]", -1, false},
      {"", 1, true},
      {"", 2, false},
      {"[unlock_all]true[unlock_all]", 0, true},
  };
  write_stages({root_test::level_text("[moves_total]5[moves_total]"),
                root_test::level_text("[moves_total]5[moves_total]"),
                root_test::level_text("[moves_total]5[moves_total]")});
  for (const auto& c : cases) {
    write_asset("config/ormel_config", c.config);
    auto& reg = plat::jni::Registry::instance();
    // The registry keeps its methods between rounds, so the old one is removed first; a case with
    // -1 then really runs without it.
    reg.remove(root_test::kVanta, "of_game_unlock_all", "()J");
    if (c.java >= 0) reg.add_long(root_test::kVanta, "of_game_unlock_all", c.java);
    VRK_CandyManager m;
    m.of_init_model("t01");
    // A value other than 99, so that both the overwritten and the untouched outcome can be told
    // apart.
    m.magic->pub_life = 2;
    m.VRK_of_set_test_data();
    for (const auto& p : m.stage->points) EXPECT_EQ(p.opened, c.on || p.number == 1) << c.config << c.java;
    EXPECT_EQ(m.magic->pub_life, c.on ? 99 : 2);
    EXPECT_EQ(m.magic->pub_money1, c.on ? 50000 : 0);
    EXPECT_EQ(m.stage->groups[0].opened, true);
    EXPECT_EQ(PF::read_string("tovak_candy_save2_t01"), "");  // nothing saved
  }
}

TEST_F(AppDataTest, TheStageListLoadsWithItsProgress) {
  write_stages({root_test::level_text(""), root_test::level_text(""), root_test::level_text("")});
  // Each line holds the level number, whether it is open, its stars and its best score first. The
  // group total is 3 + 2 + 0 = 5, and the highest open level, number 2, gives the zero-based
  // max_index 1.
  PF::save_string("tovak_candy_save2_t01", "1,true,3,100,0,false\n2,true,2,900,0,false\n3,false,0,0,0,false");
  VRK_CandyManager m;
  m.of_init_model("t01");
  EXPECT_EQ(m.model, "t01");
  ASSERT_EQ(m.stage->points.size(), 3u);
  EXPECT_EQ(m.stage->points[1].name, "screen/l2");
  EXPECT_EQ(m.stage->points[1].best_score, 900);
  EXPECT_EQ(m.stage->max_index, 1);
  EXPECT_EQ(m.stage->groups[0].stars_got, 5);
}

TEST_F(AppDataTest, FriendsRanking) {
  write_stages({root_test::level_text(""), root_test::level_text(""), root_test::level_text("")});
  // Level 3 is open and level 2 has no line, so the highest open index is 2. That replaces the
  // stored 0 of "me", and sorting by falling score gives 7, 2, 1: b, me, a.
  PF::save_string("tovak_candy_save2_t01", "1,true,3,100,0,false\n3,true,0,0,0,false");
  VRK_CandyManager m;
  m.of_init_model("t01");
  m.facebook_userid = "me";
  m.friends = {{"a", "A", 1}, {"me", "Me", 0}, {"b", "B", 7}};
  m.of_facebook_refresh_order_by_current();
  ASSERT_EQ(m.friends.size(), 3u);
  EXPECT_EQ(m.friends[0].id, "b");
  EXPECT_EQ(m.friends[1].id, "me");
  EXPECT_EQ(m.friends[1].score, 2);  // the highest open level's index
  EXPECT_EQ(m.of_facebook_get_id_by_score(1).name, "A");
  // No friend has score 5; the lookup then returns an empty user, not a neighbour in the ranking.
  const FaceBookUser none = m.of_facebook_get_id_by_score(5);
  EXPECT_EQ(none.id, "");
  EXPECT_EQ(none.score, 0);
}

}  // namespace
