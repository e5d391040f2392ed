// The desktop host's sound on a machine without a usable device: opening it prints nothing to the
// terminal, the game goes silent, and one log line says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plat/log.h"
#include "support/test_support.h"

#ifdef CANDY_HAVE_WINDOW
#include "platform/host/src/sdl_audio.h"
#endif

namespace {

using testing_support::ScopedEnv;

// Everything written to the standard error stream while it lives goes to a file instead.
class CapturedStderr {
 public:
  explicit CapturedStderr(std::string path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = dup(2);
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    dup2(fileno(f), 2);
    std::fclose(f);
  }
  // Restores the stream and answers what was written.
  std::string finish() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
  int saved_ = -1;
};

class NoAudioDevice : public testing_support::ServicesFixture {};

TEST_F(NoAudioDevice, OpensQuietlyFallsBackToSilenceAndSaysSoOnce) {
#ifndef CANDY_HAVE_WINDOW
  GTEST_SKIP() << "the desktop host is not built (SDL2 or libvorbisfile missing)";
#else
  struct Case {
    const char* driver;
    const char* device;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"alsa", "no_such_pcm_device", false},  // the sound library's own error printing is the noisy path
      {"no_such_driver", nullptr, false},
      {"dummy", nullptr, true},
  };
  for (const auto& c : cases) {
    plat::Log::instance().clear();
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv device("AUDIODEV", c.device);
    plat::host::SdlAudio audio;
    CapturedStderr err(writable_ + "stderr.txt");
    const bool opened = audio.open();
    audio.play_effect(1, testing_support::asset_dir() + "/music/sound_land.ogg", false, 1, 0, 1);
    audio.play_music(testing_support::asset_dir() + "/music/music_menu.ogg", true);
    audio.close();
    const std::string printed = err.finish();
    EXPECT_EQ(opened, c.opens) << c.driver;
    EXPECT_EQ(printed, "") << c.driver;
    const auto& lines = plat::Log::instance().lines();
    if (c.opens) {
      EXPECT_TRUE(lines.empty()) << c.driver;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.driver;
      EXPECT_EQ(lines[0].priority, plat::LogPriority::Warn);
      EXPECT_EQ(lines[0].tag, "audio");
      EXPECT_EQ(lines[0].text.rfind("no sound device (", 0), 0u) << lines[0].text;
      EXPECT_NE(lines[0].text.find("): the game runs silent"), std::string::npos) << lines[0].text;
    }
  }
#endif
}

}  // namespace
