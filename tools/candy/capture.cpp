/*
 * Steps one scene through the game in fixed frame intervals and saves the wanted frames as PNG
 * files, or hands that scene to a desktop window. The options are bound to the parser in
 * add_options, completed by requested after parsing, and then used by run, so requested must come
 * first for the frames folder to have its default name. Each pass of the loop advances the
 * director, but only a wanted frame is rendered. The director and the caches are shared by the
 * whole program, so run empties them before it returns its exit code.
 */
#include "capture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "plat/director.h"
#include "plat/layout.h"
#include "plat/renderer.h"
#include "plat/scene.h"
#include "plat/ref.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "plat/timeline.h"
#ifdef CANDY_WITH_WINDOW
#include "plat/window.h"
#endif

namespace capture {

namespace {

// A layout file on the game background, centred, its timeline played once from the start.
void show_layout(const std::string& file, plat::Size visible) {
  plat::Scene* scene = plat::Scene::create();
  plat::Sprite* back = plat::Sprite::create("background/back_game.jpg");
  back->set_position(visible.width / 2, visible.height / 2);
  // Each axis has its own factor, so the picture fills the screen whatever its shape: 960x800 on a
  // 480x800 screen gives 0.5 across and 1 down.
  back->set_scale(visible.width / back->content_size().width, visible.height / back->content_size().height);
  scene->add_child(back, -1);
  plat::Node* root = plat::Layout::load(file);
  plat::Size size = root->content_size();
  // A layout 400 wide on a 480 screen goes to x = 40, half of the spare width; one that reports no
  // width goes to the middle, x = 240. The height is treated the same way.
  root->set_position(size.width > 0 ? (visible.width - size.width) / 2 : visible.width / 2,
                     size.height > 0 ? (visible.height - size.height) / 2 : visible.height / 2);
  scene->add_child(root, 1);
  plat::Timeline* timeline = plat::Layout::load_timeline(file);
  root->run_action(timeline);
  timeline->play(0);
  plat::Director::instance().run_with_scene(scene);
}

void start_scene(const Options& o, const Start& start, plat::Size visible) {
  // A layout file wins over the caller's start; with neither, an empty scene still gives the
  // renderer something to draw.
  if (!o.layout.empty()) {
    show_layout(o.layout, visible);
    return;
  }
  if (start) {
    start();
    return;
  }
  plat::Director::instance().run_with_scene(plat::Scene::create());
}

std::string frame_name(int n, double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "frame_%04d_%.2fs.png", n, t);
  return buf;
}

}  // namespace

void add_options(tool_options::Parser& p, Options& o) {
  // Game time is counted in frames of 1/60 s: a frame every N seconds needs N of at least one frame, and an
  // hour is far beyond any capture.
  constexpr double kFrame = 1.0 / 60, kHour = 3600;
  p.group(kGroup);
  p.text("--frames", "DIR", "write PNG frames into DIR (default \"frames\") and a contact sheet of them", o.folder);
  p.numbers("--at", "T1,T2,...", "a frame at each of these game times, in seconds", 0, kHour, o.at);
  p.number("--every", "N", "a frame every N seconds", kFrame, kHour, o.every);
  p.flag("--on-scene-change", "a frame whenever another scene comes on screen", o.on_scene_change);
  // The range begins at 0, so the -1 that duration starts with can only mean that the option was
  // not given.
  p.number("--duration", "S", "how long to run headless (default: the last --at time, else 10 s)", 0, kHour,
           o.duration);
  p.size("--size", "the visible size (default 480x800)", 1, 4096, o.width, o.height);
  p.text("--layout", "FILE", "show this layout file, its timeline played once", o.layout);
  p.flag("--window", "open the desktop window instead (closing it ends the program)", o.window);
  p.number("--quit-after", "S", "with --window: close it after S seconds of game time", 0, kHour, o.quit_after);
  p.text("--screenshot", "FILE", "with --window: write what the window shows as FILE when it closes", o.screenshot);
  p.group("");
}

bool requested(const tool_options::Parser& p, Options& o) {
  if (!p.any_given(kGroup)) return false;
  if (o.folder.empty()) o.folder = "frames";
  return true;
}

namespace {

// Lets go of the scenes and every cached picture, so that the program ends with nothing held.
void release_all() {
  // The order runs from users to what they use: scenes, then sprite frames, then textures, with
  // the pool last for objects still waiting to be released.
  plat::Director::instance().reset();
  plat::SpriteFrameCache::instance().clear();
  plat::TextureCache::instance().clear();
  plat::AutoreleasePool::instance().drain();
}

int run_pictures(const Options& o, const Start& start) {
  plat::Director& director = plat::Director::instance();
  const plat::Size visible{float(o.width), float(o.height)};
  director.set_visible_size(visible);
  if (o.window) {
#ifdef CANDY_WITH_WINDOW
    plat::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.quit_after = o.quit_after;
    w.screenshot = o.screenshot;
    return plat::run_window(w, [&] { start_scene(o, start, visible); });
#else
    std::fprintf(stderr, "this build has no desktop window (SDL2 was not found)\n");
    return 2;
#endif
  }

  double last_at = 0;
  for (double t : o.at) last_at = std::max(last_at, t);
  const double duration = o.duration >= 0 ? o.duration : (o.at.empty() ? 10.0 : last_at);
  std::error_code ec;
  std::filesystem::create_directories(o.folder, ec);

  start_scene(o, start, visible);
  plat::Renderer renderer(o.width, o.height);
  std::vector<plat::FrameImage> taken;
  std::vector<bool> done(o.at.size(), false);
  double next_every = 0;
  plat::Scene* shown = nullptr;
  const double dt = director.frame_interval();
  // The small allowance stops a rounding error in the division from adding a frame: 60.0000000001
  // still gives 60. The loop includes both ends, so one second at 1/60 takes 61 steps, and a
  // duration of 0 still shows one frame.
  const long frames = long(std::ceil(duration / dt - 1e-9));
  // Time 0 is the first frame on screen: the one the first step shows.
  for (long f = 0; f <= frames; ++f) {
    director.step();
    double t = f * dt;
    bool want = false;
    // Each time is used up by the first frame that reaches it. Times closer together than one
    // frame fall on the same frame and share one picture.
    for (std::size_t k = 0; k < o.at.size(); ++k)
      if (!done[k] && t >= o.at[k] - 1e-9) done[k] = true, want = true;
    // With --every 0.5 the pictures come at 0, 0.5, 1 and so on. The due time moves on by whole
    // periods from 0, so rounding to frames does not build up.
    if (o.every > 0 && t >= next_every - 1e-9) {
      want = true;
      while (next_every <= t + 1e-9) next_every += o.every;
    }
    // The first scene counts as a change too, because shown starts as null.
    if (o.on_scene_change && director.running_scene() && director.running_scene() != shown) want = true;
    shown = director.running_scene();
    if (!want) continue;
    renderer.render(director.running_scene());
    plat::FrameImage image = renderer.frame();
    std::string path = o.folder + "/" + frame_name(int(taken.size()) + 1, t);
    if (!plat::write_png(path, image)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
    taken.push_back(std::move(image));
  }
  if (!taken.empty()) {
    std::string sheet = o.folder + "/contact_sheet.png";
    if (!plat::write_png(sheet, plat::contact_sheet(taken, 4, 160))) {
      std::fprintf(stderr, "cannot write %s\n", sheet.c_str());
      return 1;
    }
    std::printf("%s\n", sheet.c_str());
  }
  return 0;
}

}  // namespace

int run(const Options& o, const Start& start) {
  int code = run_pictures(o, start);
  release_all();
  return code;
}

}  // namespace capture
