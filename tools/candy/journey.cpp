/*
 * Runs the whole game from launch, either headless with a scripted player or in a desktop window
 * for a person. Headless, each pass steps the director, lets the Player look at the running scene
 * and act, and then draws a picture if the scene changed or the Player asked for one. Play trace
 * lines come back to the Player through a sink and tell it the moves and whether the level was
 * won. The exit callback given to start sets a flag that ends either loop, and both loops finish
 * by emptying the shared director, caches and trace.
 */
#include "journey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "frontend/VRK_LayerF3Group.h"
#include "frontend/VRK_LayerMenu.h"
#include "frontend/VRK_LayerStageA.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/log.h"
#include "plat/menu.h"
#include "plat/ref.h"
#include "plat/renderer.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "plat/ui.h"
#include "play.h"
#include "save_folder.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/ui/PUI.h"
#ifdef CANDY_WITH_WINDOW
#include "plat/window.h"
#endif

namespace journey {

namespace {

// How long a screen is left on screen before the player acts on it (its entrance has played by then), and
// how long a result panel shows before its picture is taken and the player goes on.
constexpr double kLookAtPage = 0.75;
constexpr double kLookAtMenu = 1.25;
constexpr double kLookAtResult = 2.5;

// Game time comes from counted frames, not from the wall clock: 90 frames of 1/60 s make 1.5 s.
// Headless waits therefore cover the same number of frames however fast the machine is.
double now() {
  const auto& clock = plat::Clock::instance();
  return static_cast<double>(clock.frames()) * clock.interval();
}

void say(const std::string& what) {
  std::printf("%s\n", play_trace::format_line(now(), what).c_str());
  std::fflush(stdout);
}

// The screen a scene shows, by its layer.
std::string screen_name(plat::Scene* scene) {
  if (!scene) return "none";
  if (VRK_LayerMenu::of_layer_of(scene)) return "menu";
  if (VRK_LayerF3Group::of_layer_of(scene)) return "groups";
  if (VRK_LayerStageA::of_layer_of(scene)) return "levels";
  if (VRK_LayerGame::of_layer_of(scene)) return "game";
  return "other";
}

plat::Vec2 centre_of(plat::Node* node) {
  const plat::Rect box = node->world_box();
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

// The player: after each frame it looks at the screen on screen and acts on it once it has settled.
class Player {
 public:
  // With no level to play the player goes straight back out once the menu is built.
  explicit Player(int levels) : levels_(levels), leaving_(levels == 0) {}

  // A new scene clears acted_, which allows one action per scene. The game scene is handled before
  // that check because a level needs a move decision on every frame; in_game tests acted_ itself
  // once the result panel is up. A scene of an unknown kind is simply waited out.
  void act() {
    plat::Scene* scene = plat::Director::instance().running_scene();
    if (scene != shown_) {
      shown_ = scene;
      shown_since_ = now();
      acted_ = false;
      say("scene " + screen_name(scene));
    }
    if (VRK_LayerGame* game = VRK_LayerGame::of_layer_of(scene)) return in_game(game);
    if (acted_) return;
    if (VRK_LayerMenu* menu = VRK_LayerMenu::of_layer_of(scene)) return on_menu(menu);
    if (VRK_LayerF3Group* groups = VRK_LayerF3Group::of_layer_of(scene)) return on_groups(groups);
    if (VRK_LayerStageA* page = VRK_LayerStageA::of_layer_of(scene)) return on_levels(page);
  }

  // Notes what the play trace says of the level being played.
  void trace(std::string_view line) {
    std::istringstream in{std::string(line)};
    double clock = 0;
    std::string step;
    in >> clock >> step;
    // For "12.50 panel win" the clock takes 12.5, the step is "panel" and the next word sets won_,
    // which later picks the next or the retry button. A line with no leading number leaves the
    // step empty and is ignored.
    if (step == "tap") {
      ++moves_;
    } else if (step == "win" || step == "lose" || step == "panel") {
      // The trace's own clock is cut off at the first space, because say puts one in front.
      say(std::string(line.substr(line.find(' ') + 1)));
      if (step == "panel") {
        std::string what;
        in >> what;
        won_ = what == "win";
      }
    }
  }

  int results() const { return results_; }
  bool leaving() const { return leaving_; }

 private:
  // The allowance keeps a rounding error in the subtraction from delaying the action by a frame.
  bool settled(double seconds) const { return now() - shown_since_ >= seconds - 1e-9; }

  void on_menu(VRK_LayerMenu* menu) {
    // The panel is null until the menu has been built, and nothing can be tapped before then.
    if (!menu->menu_panel) return;
    if (menu_built_ && !settled(kLookAtMenu)) return;
    // The menu is built some time after it shows: look at it from its build on.
    if (!menu_built_) {
      // This flag stays set for the rest of the run. On the way back out the menu's wait is
      // therefore counted from its scene change, and no second settled picture is asked for.
      menu_built_ = true;
      shown_since_ = now();
      return;
    }
    // The built menu's picture once its entrance has played, the next frame the tap.
    if (!menu_pictured_ && settled(kLookAtMenu)) {
      menu_pictured_ = true;
      // The run loop draws after act returns, so the tap has to wait for the next frame or the
      // picture could show its effect.
      want_frame_ = "menu";
      return;
    }
    acted_ = true;
    if (leaving_) return back();
    if (plat::Node* play = PUI::VRK_of_find_by_name(menu->menu_panel, "button_play")) {
      say("tap play");
      tap(play);
    }
  }

  void on_groups(VRK_LayerF3Group* page) {
    if (!settled(kLookAtPage)) return;
    acted_ = true;
    if (leaving_) return back();
    for (std::size_t d = 0; d < page->group_buttons.size(); ++d) {
      plat::SpriteEntry* button = page->group_buttons[d];
      // Empty slots and closed groups are passed over, so the first group that can be entered is
      // taken.
      if (button && button->enabled()) {
        say("tap group " + std::to_string(d + 1));
        tap(button);
        return;
      }
    }
    say("no open group");
  }

  void on_levels(VRK_LayerStageA* page) {
    if (!settled(kLookAtPage)) return;
    acted_ = true;
    if (leaving_) return back();
    if (!g->stage) return;
    // Levels count from 1 and group_first is raised to at least 1, so the index below cannot go
    // negative. With group_first 11, button 4 is level 15 and its record is points[14].
    const std::int64_t first = std::max<std::int64_t>(1, g->stage->group_first);
    // The search runs from the last button down, so the highest open level is found first. The
    // test comes before the decrement, which lets an unsigned index end cleanly after 0 and skips
    // an empty list.
    for (std::size_t k = page->level_buttons.size(); k-- > 0;) {
      const std::int64_t level = first + static_cast<std::int64_t>(k);
      if (level > static_cast<std::int64_t>(g->stage->points.size())) continue;
      if (!g->stage->points[static_cast<std::size_t>(level - 1)].opened) continue;
      say("tap level " + std::to_string(level));
      moves_ = 0;
      tap(page->level_buttons[k]);
      return;
    }
    say("no open level");
  }

  void in_game(VRK_LayerGame* game) {
    // Without a result panel the level is still going on, so the autoplayer gets a turn on each
    // frame.
    if (!game->panel_finish) {
      play::autoplay_game(false);
      return;
    }
    // Zero stands for no panel seen yet. Setting shown_since_ as well makes settled count from the
    // panel instead of from the start of the level.
    if (!result_seen_at_) result_seen_at_ = shown_since_ = now();
    if (acted_ || !settled(kLookAtResult)) return;
    // The picture first, the next frame the result line and the tap.
    if (!result_pictured_) {
      result_pictured_ = true;
      want_frame_ = "result";
      return;
    }
    acted_ = true;
    result_pictured_ = false;
    // A lost level counts as well, so retries cannot go on for ever. With two levels asked for,
    // the first result leads to next or retry and the second leads home.
    ++results_;
    say(std::string("result ") + (won_ ? "win" : "fail") + ", score " +
        std::to_string(g->target ? g->target->progress[VRK_CandyTarget::slot_score] : 0) + ", " +
        std::to_string(g->target ? g->target->stars : 0) + " stars, " + std::to_string(moves_) + " moves");
    result_seen_at_ = 0;
    moves_ = 0;
    if (results_ < levels_) {
      const char* go = won_ ? "button_next" : "button_retry";
      say(std::string("tap ") + (won_ ? "next" : "retry"));
      click(game, go);
      return;
    }
    // From here on each page answers with the back key instead of a tap, until the menu is left.
    leaving_ = true;
    say("tap home");
    click(game, "button_home");
  }

  void back() {
    say("back");
    harness_.key_released(plat::KeyCode::Back);
  }

  // This goes in as a touch at the node's centre on the screen, whereas click calls the button
  // directly.
  void tap(plat::Node* node) {
    const plat::Vec2 at = centre_of(node);
    harness_.tap(at.x, at.y);
  }

  static void click(plat::Node* root, const std::string& name) {
    // A missing name, or a node that is not a button, gives null here, and then nothing is
    // clicked.
    auto* button = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(root, name));
    if (button && plat::accepts_input(button)) button->click();
  }

 public:
  // A frame the player asks for besides the scene changes ("" for none); taken and cleared by the run.
  std::string want_frame_;

 private:
  int levels_;
  bool leaving_;
  int results_ = 0;
  int moves_ = 0;
  bool won_ = false;
  bool menu_built_ = false;
  bool menu_pictured_ = false;
  bool acted_ = false;
  bool result_pictured_ = false;
  double result_seen_at_ = 0;
  // Used only to notice a change of scene; it is not owned and never followed.
  plat::Scene* shown_ = nullptr;
  double shown_since_ = 0;
  plat::Harness harness_;
};

// The engine's start: the library-load handler calls the start-up hook, then the delegate's context set-up
// and launch. `exited` is set by the Java side's exit.
bool start(const Options& o, bool& exited) {
  plat::Director::instance().set_visible_size({float(o.width), float(o.height)});
  save_folder::use(o.save_dir);
  // The callback keeps a reference to the caller's flag, so that variable must outlive the running
  // game.
  VRK_of_install_host_java([&exited] { exited = true; });
  candy_app_register();
  if (!plat::on_library_load() || !candy_app_delegate()) return false;
  return candy_app_delegate()->run();
}

void release_all() {
  candy_app_release();
  // The trace is reset while the Player that its sink refers to still exists.
  play_trace::reset();
  plat::Director::instance().reset();
  plat::SpriteFrameCache::instance().clear();
  plat::TextureCache::instance().clear();
  plat::AutoreleasePool::instance().drain();
}

std::string frame_name(int n, double t, const std::string& what) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "frame_%04d_%.2fs_%s.png", n, t, what.c_str());
  return buf;
}

int run_headless(const Options& o) {
  bool exited = false;
  if (!start(o, exited)) {
    std::fprintf(stderr, "candy: the game did not launch\n");
    return 1;
  }
  Player player(o.levels);
  play_trace::set_sink([&player](std::string_view line) { player.trace(line); });
  play_trace::set_fault_sink([](std::string_view what) {
    std::fprintf(stderr, "fault: %.*s\n", static_cast<int>(what.size()), what.data());
  });
  std::error_code ec;
  std::filesystem::create_directories(o.frames, ec);
  plat::Renderer renderer(o.width, o.height);
  std::vector<plat::FrameImage> taken;
  auto& director = plat::Director::instance();
  // One level allows 1860 s, about 111600 frames at 1/60 s; with no levels the limit is 60 s. It
  // ends a run in which the player finds nothing to tap.
  const auto bound = static_cast<long>((kSecondsPerLevel * o.levels + 60) / director.frame_interval());
  plat::Scene* pictured = nullptr;
  int status = 0;
  for (long f = 0; f < bound && !exited; ++f) {
    director.step();
    std::string what;
    if (director.running_scene() != pictured) {
      pictured = director.running_scene();
      what = screen_name(pictured);
    }
    player.act();
    // A request replaces the scene's name when both fall on one frame, so only one picture is
    // taken.
    if (!player.want_frame_.empty()) what = player.want_frame_, player.want_frame_.clear();
    if (what.empty() || !pictured) continue;
    renderer.render(pictured);
    plat::FrameImage image = renderer.frame();
    const std::string path = o.frames + "/" + frame_name(static_cast<int>(taken.size()) + 1, now(), what);
    if (!plat::write_png(path, image)) {
      std::fprintf(stderr, "candy: cannot write %s\n", path.c_str());
      status = 1;
      // The frames written so far still get their contact sheet.
      break;
    }
    say("frame " + path);
    taken.push_back(std::move(image));
  }
  if (!taken.empty()) {
    const std::string sheet = o.frames + "/contact_sheet.png";
    if (!plat::write_png(sheet, plat::contact_sheet(taken, 4, 160))) {
      std::fprintf(stderr, "candy: cannot write %s\n", sheet.c_str());
      status = 1;
    } else {
      say("contact sheet " + sheet);
    }
  }
  if (exited) say("exit");
  // Both are needed: an exit before enough results is a failure, and so are enough results without
  // an exit.
  const bool done = exited && player.results() >= o.levels;
  if (!done) {
    std::fprintf(stderr, "candy: the run %s after %d of %d level(s)\n",
                 exited ? "exited early" : "did not reach the exit", player.results(), o.levels);
    status = 1;
  }
  // Faults were printed as they came; even one fails a run that otherwise reached its end.
  if (play_trace::fault_count() > 0) status = 1;
  release_all();
  return status;
}

int run_window(const Options& o) {
#ifdef CANDY_WITH_WINDOW
  plat::Director::instance().set_visible_size({float(o.width), float(o.height)});
  plat::DesktopWindow window;
  plat::WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.quit_after = o.quit_after;
  w.screenshot = o.screenshot;
  if (!window.open(w)) {
    std::fprintf(stderr, "candy: %s\n", window.error().c_str());
    return 1;
  }
  bool exited = false;
  if (!start(o, exited)) {
    std::fprintf(stderr, "candy: the game did not launch\n");
    return 1;
  }
  const auto frame = std::chrono::duration<double>(plat::Director::instance().frame_interval());
  auto next = std::chrono::steady_clock::now();
  while (!exited && window.frame()) {
    if (o.quit_after >= 0 && now() >= o.quit_after) break;
    // The deadline moves on by one frame from the last deadline, not from the present moment, so a
    // slow frame is made up by shorter sleeps and the pace does not drift.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  int status = 0;
  // The screenshot is taken before release_all, while the scene is still there.
  if (!o.screenshot.empty() && !plat::write_png(o.screenshot, window.screenshot())) {
    std::fprintf(stderr, "candy: cannot write %s\n", o.screenshot.c_str());
    status = 1;
  }
  release_all();
  return status;
#else
  (void)o;
  std::fprintf(stderr, "this build has no desktop window (SDL2 was not found)\n");
  return 2;
#endif
}

}  // namespace

int run(const Options& o) { return o.window ? run_window(o) : run_headless(o); }

}  // namespace journey
