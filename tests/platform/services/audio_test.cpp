/*
 * Drives the audio singleton first without setting a backend, reading back the music state and the
 * log of calls, then with a backend that turns the calls it receives into one string. The log is
 * checked by index, so the order of the calls in the first test matters. Both tests expect the
 * first effect to get id 1, so the singleton has to start each of them with fresh counts.
 */
#include "plat/audio.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// Appends every call to one string, each ended by a semicolon, so a single comparison checks
// order, number and paths together. The flag and the three floats of an effect are not recorded.
class RecordingBackend : public plat::AudioBackend {
 public:
  void play_music(const std::string& path, bool loop) override {
    calls += "music " + path + (loop ? " loop;" : ";");
  }
  void stop_music(bool release) override { calls += release ? "stop release;" : "stop;"; }
  void pause_music() override { calls += "pause;"; }
  void resume_music() override { calls += "resume;"; }
  void play_effect(int id, const std::string& path, bool, float, float, float) override {
    calls += "effect " + std::to_string(id) + " " + path + ";";
  }
  void preload_effect(const std::string& path) override { calls += "preload " + path + ";"; }
  std::string calls;
};

class AudioTest : public testing_support::ServicesFixture {
 protected:
  plat::Audio& audio = plat::Audio::instance();
};

TEST_F(AudioTest, EveryCallIsLoggedAndHeadlessPlaysNothing) {
  audio.play_music("music/music_gaming.ogg", true);
  EXPECT_TRUE(audio.music_playing());
  audio.pause_music();
  EXPECT_FALSE(audio.music_playing());
  audio.resume_music();
  EXPECT_TRUE(audio.music_playing());
  audio.stop_music(false);
  EXPECT_EQ(audio.music_path(), "music/music_gaming.ogg");  // kept for a quick restart
  audio.resume_music();                                     // nothing paused: stays stopped
  EXPECT_FALSE(audio.music_playing());
  audio.play_music("music/music_succ.ogg", false);
  audio.stop_music();
  EXPECT_EQ(audio.music_path(), "");
  EXPECT_EQ(audio.play_effect("music/sound_pop_star.ogg"), 1);
  EXPECT_EQ(audio.play_effect("music/sound_coin.ogg", false, 1, 0, 1), 2);
  audio.preload_effect("music/sound_land.ogg");

  // Entries follow call order from 0: the resume that changed nothing is entry 4 and still counts
  // towards the ten. Entry 6 is the stop without an argument, so its release flag shows the
  // default.
  const auto& log = audio.log();
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0].op, plat::AudioOp::PlayMusic);
  EXPECT_TRUE(log[0].loop);
  EXPECT_EQ(log[3].op, plat::AudioOp::StopMusic);
  EXPECT_FALSE(log[3].release);
  EXPECT_FALSE(log[5].loop);
  EXPECT_TRUE(log[6].release);
  EXPECT_EQ(log[8].path, "music/sound_coin.ogg");
  EXPECT_EQ(log[8].id, 2);
  EXPECT_FLOAT_EQ(log[8].gain, 1);
  EXPECT_EQ(log[9].op, plat::AudioOp::PreloadEffect);
}

TEST_F(AudioTest, BackendGetsFullPaths) {
  RecordingBackend backend;
  audio.set_backend(&backend);
  audio.play_music("music/music_menu.ogg", true);
  audio.pause_music();
  audio.resume_music();
  audio.stop_music(true);
  audio.play_effect("music/sound_land.ogg");
  const std::string root = testing_support::asset_dir() + "/";
  EXPECT_EQ(backend.calls, "music " + root + "music/music_menu.ogg loop;pause;resume;stop release;effect 1 " +
                               root + "music/sound_land.ogg;");
}

}  // namespace
