// The desktop host under a private X server (Xvfb): a click becomes a touch, Escape and Backspace become
// keys 6 and 7, focus changes reach the application, the window shows the scene, and quitting ends the run.
// Skipped, with a message, where Xvfb (or the host) is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "plat/application.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/event.h"
#include "plat/layer.h"
#include "plat/ref.h"
#include "plat/scene.h"
#include "plat/ui.h"
#include "support/engine_fixture.h"
#include "support/xvfb.h"

#ifdef CANDY_HAVE_WINDOW
#include <SDL.h>

#include "plat/files.h"
#include "plat/window.h"
#include "platform/host/src/sdl_audio.h"
#endif

// The desktop-bus library keeps a connection buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Keeps touches as text, with coordinates cut to whole numbers, so that kind, place and order
// compare at once. The keys are filled by the listener the test attaches, not by the layer's own
// methods.
class Recorder : public plat::Layer {
 public:
  bool on_touch_began(plat::Touch* t, plat::Event*) override {
    touches.push_back("began " + std::to_string(int(t->location.x)) + "," + std::to_string(int(t->location.y)));
    return true;
  }
  void on_touch_ended(plat::Touch* t, plat::Event*) override {
    touches.push_back("ended " + std::to_string(int(t->location.x)) + "," + std::to_string(int(t->location.y)));
  }
  std::vector<std::string> touches;
  std::vector<int> keys;
};

// Notes the focus callbacks in order. The test hands it to neither the window nor the director:
// being alive while frames run is enough for it to be called.
class FocusApp : public plat::Application {
 public:
  bool on_launch_finished() override { return true; }
  void on_background() override { events.push_back("background"); }
  void on_foreground() override { events.push_back("foreground"); }
  std::vector<std::string> events;
};

class WindowSmoke : public testing_support::EngineFixture {};

TEST_F(WindowSmoke, ClickKeysFocusScreenshotAndQuit) {
#ifndef CANDY_HAVE_WINDOW
  GTEST_SKIP() << "the desktop host is not built (SDL2 or libvorbisfile missing)";
#else
  testing_support::Xvfb x;
  if (!x.start()) GTEST_SKIP() << "Xvfb is not installed (or would not start): no window smoke test";
  // Set before the window opens, since SDL reads these when it starts its video, sound and
  // renderer. The dummy sound driver needs no device, which is why the window can be expected to
  // have audio.
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // no GL driver is loaded (and unloaded) under Xvfb

  plat::Scene* scene = plat::Scene::create();
  Recorder* layer = plat::create<Recorder>();
  layer->listen_to_touches();
  plat::KeyListener* keys = plat::KeyListener::create();
  keys->on_released = [layer](plat::KeyCode code, plat::Event*) { layer->keys.push_back(int(code)); };
  plat::Director::instance().events().add_listener(keys, layer);
  plat::Panel* red = plat::Panel::create();
  // Half of the 480 wide window, so the screenshot has a red side and a side that is not red.
  red->set_content_size({240, 800});
  red->set_background_color({255, 0, 0});
  red->set_background_opacity(255);
  layer->add_child(red);
  scene->add_child(layer);
  FocusApp app;

  plat::DesktopWindow window;
  plat::WindowOptions options;
  ASSERT_TRUE(window.open(options)) << window.error();
  EXPECT_TRUE(window.has_audio());
  plat::Director::instance().run_with_scene(scene);
  plat::Audio::instance().play_music("music/music_menu.ogg", true);
  plat::Audio::instance().play_effect("music/sound_button_clicked.ogg");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());

  // Input goes through SDL's own queue, so it takes the same way through the frame call as real
  // input. SDL copies the event, so a local one is enough.
  auto push_button = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  // SDL counts y downwards from the top, the scene upwards from the bottom: in a window 800 high,
  // row 700 becomes 800 - 1 - 700 = 99, the value expected below.
  push_button(SDL_MOUSEBUTTONDOWN, 100, 700);
  push_button(SDL_MOUSEBUTTONUP, 100, 700);
  // Only the key-up events are sent, because the listener acts on release.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
  for (Uint8 w : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_FOCUS_GAINED)}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = w;
    SDL_PushEvent(&e);
  }
  // Nothing pushed above is delivered until frames run, so the checks have to come after these.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
  EXPECT_EQ(layer->touches, (std::vector<std::string>{"began 100,99", "ended 100,99"}));
  EXPECT_EQ(layer->keys, (std::vector<int>{6, 7}));
  // The window manager may add focus events of its own; ours arrive in order.
  ASSERT_GE(app.events.size(), 2u);
  // Counted from the end, so that focus events that came earlier do not disturb the check.
  EXPECT_EQ(app.events[app.events.size() - 2], "background");
  EXPECT_EQ(app.events.back(), "foreground");

  plat::FrameImage shot = window.screenshot();
  ASSERT_EQ(shot.width, 480);
  ASSERT_EQ(shot.height, 800);
  // Four bytes a pixel, row by row: row 400, column 100 starts at (400 * 480 + 100) * 4 = 768400.
  // Column 100 lies inside the 240 wide panel and column 400 outside it.
  const std::uint8_t* left = &shot.rgba[(400 * 480 + 100) * 4];
  const std::uint8_t* right = &shot.rgba[(400 * 480 + 400) * 4];
  // Red high and green low on the left, red low on the right; the margins leave room for small
  // rounding in drawing.
  EXPECT_GT(left[0], 240);
  EXPECT_LT(left[1], 20);
  EXPECT_LT(right[0], 20);

  // Quitting shows as a false return from the frame that handles the event; the earlier frames had
  // to return true.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.frame());
#endif
}

// Decoding is a static call on a path, so this test needs no window, X server or sound device.
TEST(WindowSound, DecodesThePacksOggFilesAndRefusesBrokenOnes) {
#ifndef CANDY_HAVE_WINDOW
  GTEST_SKIP() << "the desktop host is not built (SDL2 or libvorbisfile missing)";
#else
  using plat::host::SdlAudio;
  const std::string effect = testing_support::asset_dir() + "/music/sound_land.ogg";
  auto clip = SdlAudio::decode(effect);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->rate, 22050);
  EXPECT_GT(clip->frames.size(), 2000u);  // stereo frames of a short thump
  // A clip of the right length could still be silent, so the loudest sample, taken by absolute
  // value, has to pass 0.1.
  float peak = 0;
  for (float v : clip->frames) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.1f);

  // Not Ogg at all, and an Ogg file cut short: no clip, or what could be read; never a crash.
  const std::string dir = testing_support::make_temp_dir("sound");
  std::ofstream(dir + "text.ogg") << "not a sound";
  EXPECT_EQ(SdlAudio::decode(dir + "text.ogg"), nullptr);
  EXPECT_EQ(SdlAudio::decode(dir + "missing.ogg"), nullptr);
  std::ifstream in(testing_support::asset_dir() + "/music/music_menu.ogg", std::ios::binary);
  // The braces matter: with round brackets this line would declare a function instead of a string.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The first third keeps the file's start intact, so it begins as valid Ogg and then breaks off.
  std::ofstream(dir + "cut.ogg", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  auto cut = SdlAudio::decode(dir + "cut.ogg");
  // Both outcomes are accepted: no clip, or one shorter than the clip decoded from the whole file.
  if (cut) {
    EXPECT_LT(cut->frames.size(), SdlAudio::decode(testing_support::asset_dir() + "/music/music_menu.ogg")->frames.size());
  }
  std::filesystem::remove_all(dir);
#endif
}

}  // namespace
