// The game's main program. By default the main job: the game from start-up, played by the autoplayer through
// the menu, a group and a level to its result panel (see journey.h); with --window the same game opens at its
// menu. Besides: the level pack (--pack), each level loaded through the model as the game loads it; one
// level started through the model root as a level button starts it (--start N); a level played to its
// result panel, and the play-test of the whole pack (see play.h); or pictures of the board view of a level
// (--level N with the picture options, see capture.h); or a screen that nothing opens, by name (--screen NAME,
// see screens.h).
#include <cstdio>
#include <memory>
#include <string>

#include "capture.h"
#include "journey.h"
#include "level_report.h"
#include "play.h"
#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/scene.h"
#include "save_folder.h"
#include "screens.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"
#include "tool_options.h"
#include "toolkit/ui/PUI.h"

namespace {

// Prepares the 1-based level through the model root as a level button does (app data, the stage list
// "001", then of_start), saving in `save_dir` when it can (`saving`); false (and a message) when the level
// cannot be started.
bool prepare_level(int number, const std::string& save_dir, bool& saving) {
  saving = save_folder::use(save_dir);
  VRK_of_install_host_java();
  g->VRK_of_init_app_data();
  g->of_init_model("001");
  if (g->of_start(number - 1) == 1) return true;
  std::fprintf(stderr, "level %d could not be started\n", number);
  return false;
}

// Starts the level and prints what the level scene would be handed: limits, goals and the board's layers.
int start_level(int number, const std::string& save_dir) {
  bool saving = false;
  if (!prepare_level(number, save_dir, saving)) return 1;
  std::printf("level %d started%s%s\n", number, saving ? "; saves in " : "",
              saving ? plat::Files::instance().writable_path().c_str() : "");
  if (g->moves_total > 0) std::printf("moves: %lld\n", static_cast<long long>(g->moves_total));
  if (g->time_total > 0) std::printf("seconds: %lld\n", static_cast<long long>(g->time_total));
  for (const auto& goal : g->target->list) {
    std::printf("goal %s: %lld\n", goal->icon.c_str(), static_cast<long long>(*goal->needed));
  }
  std::printf("stars at %lld, %lld and %lld points\n", static_cast<long long>(g->target->star1),
              static_cast<long long>(g->target->star2), static_cast<long long>(g->target->star3));
  level_report::print_board(*g->screen, stdout);
  return 0;
}

// Pictures of the board view of the 1-based level on the game background, shown at once (the game scene
// shows it after its goal intro).
int show_board(int number, const std::string& save_dir, const capture::Options& pictures) {
  // The model reads the screen's size when it prepares the level.
  plat::Director::instance().set_visible_size({float(pictures.width), float(pictures.height)});
  bool saving = false;
  if (!prepare_level(number, save_dir, saving)) return 1;
  std::unique_ptr<VRK_PanelGame> panel;
  const int code = capture::run(pictures, [&] {
    game_sheets::load_all();
    const plat::Size size = plat::Director::instance().visible_size();
    plat::Scene* scene = plat::Scene::create();
    VRK_LayerGame* layer = VRK_LayerGame::create();
    scene->add_child(layer);
    PUI::VRK_of_create_sprite_by_position(layer, size.width / 2, size.height / 2, size.width, size.height,
                                          VRK_LayerGame::kBackground, -1);
    panel = std::make_unique<VRK_PanelGame>(layer);
    panel->board_root->set_visible(true);
    plat::Director::instance().run_with_scene(scene);
  });
  panel.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = CANDY_DEFAULT_ASSET_DIR;
  // Where saves go when no --save folder is given: the user's data folder, as on a phone's app folder.
  std::string save_dir = plat::Files::default_writable_path();
  level_report::Options options;
  int start = 0;
  capture::Options pictures;
  bool pack = false;
  tool_options::Parser parser("candy", "The game's main program: by default the game from start-up, played by the autoplayer headless; it also prints the level pack, starts or plays a level, play-tests the pack, opens screens by name or draws frames.");
  parser.flag("--pack", "print the level pack: the stage list and every level as the game loads it", pack);
  parser.text("--assets", "DIR", "packaged asset root (default: the build's asset tree)", assets);
  parser.integer("--level", "N", "print level N alone; with the picture options, show its board (default 1)", 1,
                 level_report::kMaxLevel, options.only_level);
  parser.integer("--start", "N", "start level N through the model root and print it", 1, level_report::kMaxLevel,
                 start);
  parser.text("--save", "DIR", "the save folder (default " + save_dir + ")", save_dir);
  capture::add_options(parser, pictures);
  play::Options playing;
  play::add_options(parser, playing);
  screens::Options screen;
  screens::add_options(parser, screen);
  if (auto status = parser.parse(argc, argv)) return *status;
  plat::Files::instance().set_asset_root(assets);
  if (screens::requested(parser)) {
    capture::requested(parser, pictures);
    return screens::run(screen, pictures, save_dir, playing.seed);
  }
  if (play::requested(parser, playing)) {
    play::Where where;
    where.save_dir = save_dir;
    where.window = pictures.window;
    where.width = pictures.width;
    where.height = pictures.height;
    where.quit_after = pictures.quit_after;
    where.screenshot = pictures.screenshot;
    return play::run(playing, where);
  }
  const bool level_given = parser.given("--level");
  const bool pictures_given = capture::requested(parser, pictures);
  if (pictures_given && !pictures.layout.empty()) return capture::run(pictures, {});
  // The board view: a level, or frames at chosen times.
  if (pictures_given && (level_given || parser.given("--at") || parser.given("--every") ||
                         parser.given("--duration") || parser.given("--on-scene-change"))) {
    return show_board(options.only_level > 0 ? options.only_level : 1, save_dir, pictures);
  }
  if (start > 0) return start_level(start, save_dir);
  if (!pack && !level_given) {
    journey::Options job;
    if (!playing.levels.empty()) {
      const auto count = tool_options::parse_integer(playing.levels);
      if (!count || *count < 0 || *count > 9999) {
        std::fprintf(stderr, "candy: --levels \"%s\" is not a count K (0 to 9999) of levels to play from the menu\n",
                     playing.levels.c_str());
        return 2;
      }
      job.levels = static_cast<int>(*count);
    }
    if (pictures_given) job.frames = pictures.folder;
    job.width = pictures.width;
    job.height = pictures.height;
    job.save_dir = save_dir;
    job.window = pictures.window;
    job.quit_after = pictures.quit_after;
    job.screenshot = pictures.screenshot;
    return journey::run(job);
  }
  std::printf("asset root: %s\n", plat::Files::instance().asset_root().c_str());
  const auto problems = level_report::print_pack(options, stdout);
  for (const auto& p : problems) {
    std::fprintf(stderr, "%s: key \"%s\": %s\n", p.file.c_str(), p.key.c_str(), p.text.c_str());
  }
  return problems.empty() ? 0 : 1;
}
