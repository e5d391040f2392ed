/*
 * Plays levels from start to result panel and reports how they ended. A run prepares a fresh model
 * and pushes the game scene, then alternates one director step with one look by the autoplayer.
 * Meanwhile each trace line the game emits goes to a follower, which builds the transcript and
 * notes the outcome. The single run and the play-test share that path, while the window run sets
 * up its own loop. Runs share process-wide engine, service and model state, so the order of reset,
 * save folder, app data, seeding and level start matters, and results must be read before the next
 * reset.
 */
#include "play.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bridge/host_java.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/harness.h"
#include "plat/log.h"
#include "plat/services_reset.h"
#include "plat/scene.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"
#include "save_folder.h"
#include "tool_options.h"
#ifdef CANDY_WITH_WINDOW
#include "plat/renderer.h"
#include "plat/window.h"
#endif

namespace play {

void add_options(tool_options::Parser& parser, Options& out) {
  parser.group("play");
  parser.integer("--play", "N", "play level N to its result panel (headless: the autoplayer plays)", 1, 9999,
                 out.level);
  parser.integer("--seed", "S", "seed rand() with S once the app data is read (default 1)", 0, 4294967295LL,
                 out.seed);
  parser.flag("--continue", "the autoplayer accepts continue offers", out.accept_continue);
  parser.flag("--autoplay", "with --window, the autoplayer plays in the window", out.autoplay);
  parser.text("--trace", "FILE", "one line per step of play into FILE (- for standard output)", out.trace);
  parser.flag("--playtest", "play every level of the pack headless, once per seed, and print a table",
              out.playtest);
  parser.integer("--seeds", "K", "with --playtest: seeds 1 to K (default 1)", 1, 1000, out.seeds);
  // Only the text is stored, after it has been checked here. "7" passes as the range 7 to 7 and
  // "3-9" as 3 to 9; a plain "0" is let through before the range check, while "0-5" contains a
  // dash and is refused because A must be at least 1. level_range() parses the same text again
  // without checking it, so whatever passes here must stay parseable there.
  parser.custom("--levels", "A-B", "with --playtest: levels A to B only; otherwise K: the main job plays K levels "
                                   "(default 1, 0: up to the menu and out)", [&out](const std::string& value) {
    const auto dash = value.find('-');
    const auto a = tool_options::parse_integer(value.substr(0, dash));
    if (dash == std::string::npos && a && *a == 0) {
      out.levels = value;
      return std::string();
    }
    const auto b = dash == std::string::npos ? a : tool_options::parse_integer(value.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a || *b > 9999) return std::string("is not A-B with 1 <= A <= B <= 9999");
    out.levels = value;
    return std::string();
  });
  parser.group("");
}

// A play option alone is not enough: --levels or --seed without --play or --playtest leaves the
// level at 0 and gives false, so the program goes on to its main job.
bool requested(const tool_options::Parser& parser, const Options& options) {
  return parser.any_given("play") && (options.level > 0 || options.playtest);
}

namespace {

// The game layer on screen, or null.
VRK_LayerGame* shown_layer() {
  return VRK_LayerGame::of_layer_of(plat::Director::instance().running_scene());
}

// Follows the trace of one run: writes it on, keeps the transcript's move lines, and notes the outcome.
class Follower {
 public:
  Follower(std::FILE* transcript, std::FILE* trace) : transcript_(transcript), trace_(trace) {}

  // The text goes to the trace file unchanged before it is parsed. Parsing expects a time, a step
  // word and then that step's own fields, so "12.5 tap 3 4 1" sets row 3, column 4, action 1.
  // Steps not named below change nothing in the outcome.
  void line(std::string_view text) {
    if (trace_) {
      std::fwrite(text.data(), 1, text.size(), trace_);
      std::fputc('\n', trace_);
    }
    std::istringstream in{std::string(text)};
    double clock = 0;
    std::string step;
    in >> clock >> step;
    if (step == "tap") {
      in >> tap_row_ >> tap_col_ >> tap_action_;
      ++run.moves_used;
      // A tap only opens the move. Its transcript line waits for a later step, because score and
      // goals are not final while the board is still reacting.
      move_open_ = true;
    } else if (step == "idle" || step == "win" || step == "reshuffle") {
      // The move is closed before the level end is reported, so the transcript shows the last tap
      // ahead of the line that says how the level ended.
      close_move();
      if (step == "win") say("level end: win\n");
    } else if (step == "lose") {
      close_move();
      in >> run.fail_reason;
      say("level end: lost, reason %d\n", run.fail_reason);
    } else if (step == "panel") {
      std::string what;
      in >> what;
      // The win or lose step alone does not count as a result; only this step does. A run that
      // stops between the two is reported as having no result.
      run.reached_result = true;
      run.won = what == "win";
    }
  }

  Run run;

 private:
  template <class... A>
  void say(const char* format, A... args) {
    if (!transcript_) return;
    // Text without arguments is written as it stands, so a % in it would not be read as a
    // conversion.
    if constexpr (sizeof...(A) == 0) {
      std::fputs(format, transcript_);
    } else {
      std::fprintf(transcript_, format, args...);
    }
  }

  // The move line, once the move has settled (or the level ended with it).
  void close_move() {
    // Several settling steps can follow one tap, such as idle and then win; the flag lets only the
    // first of them print the move. It is cleared even without a transcript, so the state stays
    // the same either way.
    if (!move_open_) return;
    move_open_ = false;
    if (!transcript_) return;
    std::string text = "move " + std::to_string(run.moves_used) + ": tap " + std::to_string(tap_row_) + " " +
                       std::to_string(tap_col_) + " action " + std::to_string(tap_action_);
    // These values are read at the moment of the call, not taken from the trace line, so the trace
    // has to be delivered while the model still holds the state it describes. Move and time limits
    // appear only for levels that have them.
    if (g->target) text += ", score " + std::to_string(g->target->progress[VRK_CandyTarget::slot_score]);
    if (g->moves_total > 0) text += ", moves left " + std::to_string(g->moves_left);
    if (g->time_total > 0) text += ", seconds left " + std::to_string(g->time_left);
    if (g->target) {
      text += ", goals";
      for (const auto& goal : g->target->list) {
        text += " " + goal->icon + " " + std::to_string(goal->progress ? *goal->progress : 0) + "/" +
                std::to_string(goal->needed ? *goal->needed : 0);
      }
    }
    std::fprintf(transcript_, "%s\n", text.c_str());
  }

  std::FILE* transcript_;
  std::FILE* trace_;
  int tap_row_ = 0, tap_col_ = 0, tap_action_ = 0;
  bool move_open_ = false;
};

// The autoplayer: one look at the scene after each frame, acting as a player would.
class Autoplayer {
 public:
  explicit Autoplayer(bool accept_continue) : accept_continue_(accept_continue) {}

  // Acts on what the game layer shows; false once the result panel is up (nothing more to do).
  bool act() {
    VRK_LayerGame* layer = shown_layer();
    if (!layer) return true;
    if (layer->panel_finish) return false;
    if (plat::Node* offer = layer->child_by_name(VRK_LayerGame::kAdGiftRoot)) {
      click(offer, "button_play");
      return true;
    }
    if (layer->goal_panel) {
      click(layer->goal_panel, "button_target");
      return true;
    }
    if (g->open_dialogs > 0) {
      // A continue offer: its video (or rate) button accepts, its close button declines.
      if (accept_continue_ && (click(layer, "button_vedio") || click(layer, "button_rate"))) return true;
      click(layer, "button_close");
      return true;
    }
    VRK_PanelGame* board = layer->panel_game.get();
    if (!layer->playing || !board || board->locked || !g->screen || !g->screen->clear) return true;
    const auto points = g->screen->clear->VRK_of_get_help_points();
    // Fewer than two hint points are treated as no usable hint, and the look ends without a tap;
    // the next frame asks again.
    if (points.size() < 2 || !board->symbol_root) return true;
    // The cell centre is relative to the symbol root, whereas the tap needs world coordinates,
    // hence the conversion.
    const plat::Vec2 at = board->symbol_root->to_world(board->cell_centre(points[0].row, points[0].col));
    harness_.tap(at.x, at.y);
    return true;
  }

 private:
  // Clicks the first button of that name below `root` that takes input.
  static bool click(plat::Node* root, const std::string& name) {
    // The cast gives null both when no node has the name and when the node is not a button, so one
    // test covers both cases.
    auto* button = dynamic_cast<plat::Button*>(root->find_by_name(name));
    if (!button || !plat::accepts_input(button)) return false;
    button->click();
    return true;
  }

  bool accept_continue_;
  plat::Harness harness_;
};

// Back to a fresh engine and services, as a new process would start, but with the pictures, layouts and
// particle files already read kept in their caches: they depend only on the asset files, and reading and
// parsing them again would cost more than playing most levels (a headless run decodes no picture at all).
void start_over() {
  // The order matters: objects autoreleased while the director lets go of its scenes are released
  // by the drain, before the services are reset.
  plat::Director::instance().reset();
  plat::AutoreleasePool::instance().drain();
  plat::reset_services();
}

// Everything a run needs, from a process that may have played other runs before.
bool prepare(int level, unsigned seed, const std::string& save_dir, std::string& problem) {
  // Copied by value before the reset, which does not keep the asset root; it is set again below,
  // before anything is loaded.
  const std::string assets = plat::Files::instance().asset_root();
  start_over();
  VRK_of_reset_model();
  plat::Files::instance().set_asset_root(assets);
  // The save folder has to be chosen before the app data is read, or the run would start from
  // another folder's saves.
  save_folder::use(save_dir);
  VRK_of_install_host_java();
  g->VRK_of_init_app_data();
  // Seeding comes after the app data is read, so random numbers drawn during that reading cannot
  // shift the sequence the level sees. The same seed then gives the same play.
  std::srand(seed);
  g->of_init_model("001");
  game_sheets::load_all();
  // Levels count from 1 for the user and from 0 in the model: level 1 starts index 0. Any answer
  // but 1 ends the preparation before a scene exists.
  if (g->of_start(level - 1) != 1) {
    problem = "level " + std::to_string(level) + " could not be started";
    return false;
  }
  auto& director = plat::Director::instance();
  director.run_with_scene(plat::Scene::create());
  director.push_scene(VRK_LayerGame::createScene());
  return true;
}

// A steady clock is used because only differences between two calls matter, and changes to the
// system time must not distort them.
double wall_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gathers the outcome from the follower, the model, the clock and the fault counter, so it must
// run before those are reset. Stars are counted only for a win. Game time is frames times the
// frame interval: 900 frames of 1/60 s are 15 s, however long they took to compute.
void finish(Run& run, const Follower& follower, double started) {
  const Run seen = follower.run;
  run.reached_result = seen.reached_result;
  run.won = seen.won;
  run.fail_reason = seen.fail_reason;
  run.moves_used = seen.moves_used;
  run.stars = seen.won && g->target ? g->target->stars : 0;
  run.score = g->target ? g->target->progress[VRK_CandyTarget::slot_score] : 0;
  run.virtual_seconds = static_cast<double>(plat::Clock::instance().frames()) * plat::Clock::instance().interval();
  run.wall_seconds = wall_now() - started;
  run.faults = play_trace::fault_count();
}

void print_result(std::FILE* out, const Run& run) {
  if (!out) return;
  if (!run.reached_result) {
    std::fprintf(out, "result: none (%s)\n", run.problem.c_str());
    return;
  }
  std::fprintf(out, "result: %s, score %lld, %lld stars, %lld moves, %.3f s\n", run.won ? "win" : "fail",
               static_cast<long long>(run.score), static_cast<long long>(run.stars),
               static_cast<long long>(run.moves_used), run.virtual_seconds);
}

}  // namespace

Run play_level(int level, unsigned seed, bool accept_continue, const std::string& save_dir, std::FILE* transcript,
               std::FILE* trace) {
  Run run;
  const double started = wall_now();
  play_trace::reset();
  // On failure the run goes back with its problem text set and no result reached; no sink has been
  // installed yet.
  if (!prepare(level, seed, save_dir, run.problem)) return run;
  Follower follower(transcript, trace);
  // The sink refers to a local follower, so it must not be called after this function returns.
  play_trace::set_sink([&follower](std::string_view line) { follower.line(line); });
  play_trace::set_fault_sink([](std::string_view what) {
    std::fprintf(stderr, "fault: %.*s\n", static_cast<int>(what.size()), what.data());
  });
  if (transcript) std::fprintf(transcript, "level %d, seed %u\n", level, seed);

  Autoplayer player(accept_continue);
  auto& director = plat::Director::instance();
  // The time limit becomes a number of frames: at 1/60 s per frame, 1800 s is about 108000 steps.
  // The limit therefore does not depend on the machine's speed.
  const auto bound_frames = static_cast<std::int64_t>(kVirtualTimeBound / director.frame_interval());
  bool going = true;
  for (std::int64_t frame = 0; frame < bound_frames && going; ++frame) {
    director.step();
    going = player.act();
    // The first frame is exempt, so the empty base scene cannot end the run if it is still the
    // running one after the first step.
    if (!shown_layer() && director.running_scene() && frame > 0) break;  // the scene left
  }
  finish(run, follower, started);
  if (!run.reached_result) {
    run.problem = going ? "no result panel within " + std::to_string(static_cast<int>(kVirtualTimeBound)) +
                              " s of game time"
                        : "the game scene closed before its result panel";
  }
  print_result(transcript, run);
  play_trace::reset();
  // Everything of the run goes; the asset root stays for the next one.
  const std::string assets = plat::Files::instance().asset_root();
  start_over();
  plat::Files::instance().set_asset_root(assets);
  return run;
}

namespace {

// The levels A-B of the option, or the whole pack.
std::pair<int, int> level_range(const std::string& text, int count) {
  if (text.empty()) return {1, count};
  if (text == "0") return {1, 0};
  const auto dash = text.find('-');
  const int a = static_cast<int>(*tool_options::parse_integer(text.substr(0, dash)));
  const int b = dash == std::string::npos ? a : static_cast<int>(*tool_options::parse_integer(text.substr(dash + 1)));
  return {a, std::min(b, count)};
}

int pack_size(const std::string& save_dir) {
  std::string problem;
  save_folder::use(save_dir);
  g->of_init_model("001");
  return g->stage ? static_cast<int>(g->stage->points.size()) : 0;
}

// A private temporary folder for the play-test's runs (a unique name, so no other user can have made it
// first), removed with everything in it when the play-test ends.
class RunsFolder {
 public:
  RunsFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "candy_playtest_XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
    // buffer. On failure the path stays empty, which the caller tests and the destructor respects.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~RunsFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  RunsFolder(const RunsFolder&) = delete;
  RunsFolder& operator=(const RunsFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int playtest(const Options& o, const Where& where) {
  const RunsFolder runs;
  if (runs.path().empty()) {
    std::fprintf(stderr, "candy: no temporary folder for the play-test's runs\n");
    return 1;
  }
  const std::string& root = runs.path();
  const int count = pack_size(where.save_dir);
  const auto [first, last] = level_range(o.levels, count);
  std::printf("%5s %4s %4s %-16s %6s %6s %9s %8s\n", "level", "runs", "wins", "losses", "moves", "stars",
              "virtual", "wall");
  std::vector<std::string> failures;
  double total_virtual = 0, total_wall = 0;
  for (int level = first; level <= last; ++level) {
    int wins = 0;
    std::map<int, int> losses;
    std::int64_t moves = 0, stars = 0;
    double virtual_s = 0, wall_s = 0;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      // Each run gets its own save folder, such as "12_3/" for level 12 with seed 3, so coins or
      // progress from one run cannot influence another.
      const std::string dir = root + "/" + std::to_string(level) + "_" + std::to_string(seed) + "/";
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
      const Run run = play_level(level, static_cast<unsigned>(seed), o.accept_continue, dir, nullptr, nullptr);
      std::filesystem::remove_all(dir, ec);
      wins += run.reached_result && run.won ? 1 : 0;
      // A run without a result counts as neither win nor loss, so the two columns can add up to
      // less than the number of runs.
      if (run.reached_result && !run.won) ++losses[run.fail_reason];
      moves += run.moves_used;
      stars += run.stars;
      virtual_s += run.virtual_seconds;
      wall_s += run.wall_seconds;
      // Losing a level is an ordinary outcome. Only a missing result or a tripped check makes the
      // play-test fail and return 1.
      if (!run.reached_result || run.faults > 0) {
        failures.push_back("level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
                           (run.reached_result ? std::to_string(run.faults) + " internal check(s) tripped"
                                               : run.problem));
      }
    }
    std::string lost;
    // Two losses for reason 0 and one for reason 3 print as "2x0,1x3"; the map keeps the reasons
    // in ascending order.
    for (const auto& [reason, n] : losses) lost += (lost.empty() ? "" : ",") + std::to_string(n) + "x" + std::to_string(reason);
    if (lost.empty()) lost = "-";
    std::printf("%5d %4d %4d %-16s %6lld %6lld %8.1fs %7.2fs\n", level, o.seeds, wins, lost.c_str(),
                static_cast<long long>(moves), static_cast<long long>(stars), virtual_s, wall_s);
    total_virtual += virtual_s;
    total_wall += wall_s;
  }
  std::printf("losses: count x reason (0 moves, 1 seconds, 2 no match, 3 bomb timer, 4 bug at the top)\n");
  std::printf("all: %.1f s of game time in %.2f s (%.0f times real time)\n", total_virtual, total_wall,
              total_wall > 0 ? total_virtual / total_wall : 0.0);
  for (const auto& f : failures) std::fprintf(stderr, "playtest: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

int play_window(const Options& o, const Where& where) {
#ifdef CANDY_WITH_WINDOW
  std::string problem;
  // Set before the model is prepared, because the model reads the screen size with the app data
  // and at level start.
  plat::Director::instance().set_visible_size({float(where.width), float(where.height)});
  plat::DesktopWindow window;
  plat::WindowOptions w;
  w.width = where.width;
  w.height = where.height;
  w.quit_after = where.quit_after;
  w.screenshot = where.screenshot;
  if (!window.open(w)) {
    std::fprintf(stderr, "candy: %s\n", window.error().c_str());
    return 1;
  }
  std::FILE* trace = o.trace.empty() ? nullptr : (o.trace == "-" ? stdout : std::fopen(o.trace.c_str(), "w"));
  Follower follower(stdout, trace);
  const std::string assets = plat::Files::instance().asset_root();
  save_folder::use(where.save_dir);
  VRK_of_install_host_java();
  g->VRK_of_init_app_data();
  std::srand(o.seed);
  g->of_init_model("001");
  game_sheets::load_all();
  if (g->of_start(o.level - 1) != 1) {
    std::fprintf(stderr, "level %d could not be started\n", o.level);
    return 1;
  }
  play_trace::set_sink([&follower](std::string_view line) { follower.line(line); });
  auto& director = plat::Director::instance();
  director.run_with_scene(plat::Scene::create());
  director.push_scene(VRK_LayerGame::createScene());
  Autoplayer player(o.accept_continue);
  const auto frame = std::chrono::duration<double>(director.frame_interval());
  // Deadlines are added up from one starting point instead of sleeping a fixed time after each
  // frame. A frame that runs late shortens the following waits, so delays do not accumulate.
  auto next = std::chrono::steady_clock::now();
  while (window.frame()) {
    if (o.autoplay) player.act();
    // A negative quit_after means no limit. Otherwise it is measured in game time, by frames
    // played.
    if (where.quit_after >= 0 &&
        static_cast<double>(plat::Clock::instance().frames()) * director.frame_interval() >= where.quit_after) {
      break;
    }
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  int status = 0;
  if (!where.screenshot.empty() && !plat::write_png(where.screenshot, window.screenshot())) {
    std::fprintf(stderr, "cannot write %s\n", where.screenshot.c_str());
    status = 1;
  }
  play_trace::reset();
  if (trace && trace != stdout) std::fclose(trace);
  return status;
#else
  (void)o;
  (void)where;
  std::fprintf(stderr, "this build has no desktop window (SDL2 was not found)\n");
  return 2;
#endif
}

}  // namespace

// Each call builds its own Autoplayer, so a host need not keep one between frames.
bool autoplay_game(bool accept_continue) { return Autoplayer(accept_continue).act(); }

int run(const Options& o, const Where& where) {
  // The play-test wins over the window when both are asked for, and it writes no trace.
  if (o.playtest) return playtest(o, where);
  if (where.window) return play_window(o, where);
  std::FILE* trace = nullptr;
  if (!o.trace.empty()) {
    // Opened before the level is played, so a path that cannot be written ends the program at
    // once, not after a whole run.
    trace = o.trace == "-" ? stdout : std::fopen(o.trace.c_str(), "w");
    if (!trace) {
      std::fprintf(stderr, "candy: cannot write %s\n", o.trace.c_str());
      return 1;
    }
  }
  const Run run = play_level(o.level, o.seed, o.accept_continue, where.save_dir, stdout, trace);
  if (trace && trace != stdout) std::fclose(trace);
  if (!run.reached_result) {
    std::fprintf(stderr, "candy: level %d: %s\n", o.level, run.problem.c_str());
    return 1;
  }
  // A lost level still exits with 0; the code reports whether the run worked, not whether it was
  // won.
  return run.faults > 0 ? 1 : 0;
}

}  // namespace play
