// The board view: building the view of the pack's largest level (its frame, roads and every sprite of every
// cell layer, and the geometry dump), and one 480 x 800 frame of a full 9 x 9 board with every obstacle on
// the game background, drawn single-threaded by the software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenLoader.h"
#include "pack_levels.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/renderer.h"
#include "plat/reset.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"
#include "tests/scene/view/board_kinds.h"
#include "toolkit/ui/PUI.h"

namespace {

// A running scene with the game background and a game layer on a 480 x 800 screen, the model root's
// factors for it and the game's sheets loaded; the geometry dump goes to a temporary folder.
struct Screen {
  plat::Scene* scene = nullptr;
  VRK_LayerGame* layer = nullptr;
  std::filesystem::path dump = std::filesystem::temp_directory_path() / "candy_bench_board_view";

  Screen() {
    plat::reset_platform();
    VRK_of_reset_model();
    plat::Files::instance().set_asset_root(CANDY_BENCH_ASSET_DIR);
    plat::Director& director = plat::Director::instance();
    director.set_visible_size({480, 800});
    g->visible_size = {480, 800};
    g->scale_x = g->scale_y = g->scale = 1;
    std::filesystem::create_directories(dump);
    g->map_dump_folder = dump.string();
    game_sheets::load_all();
    scene = plat::Scene::create();
    layer = VRK_LayerGame::create();
    scene->add_child(layer);
    PUI::VRK_of_create_sprite_by_position(layer, 240, 400, 480, 800, VRK_LayerGame::kBackground, -1);
    director.run_with_scene(scene);
    director.step();
  }
  ~Screen() {
    plat::reset_platform();
    VRK_of_reset_model();
    std::error_code ec;
    std::filesystem::remove_all(dump, ec);
  }
};

int count_nodes(const plat::Node* node) {
  int n = 1;
  for (const plat::Node* child : node->children()) n += count_nodes(child);
  return n;
}

void BM_BuildBoardViewOfLargestLevel(benchmark::State& state) {
  Screen screen;
  const std::string name = pack_levels::largest_level();
  const auto texts = VRK_CandyScreenLoader::of_read_level_texts(name);
  g->screen = std::make_unique<VRK_CandyScreen>(texts.level, texts.board);
  g->target = std::make_unique<VRK_CandyTarget>(texts.level);
  state.SetLabel(name + " (" + std::to_string(g->screen->rows) + "x" + std::to_string(g->screen->cols) + ")");
  int nodes = 0;
  for (auto _ : state) {
    auto panel = std::make_unique<VRK_PanelGame>(screen.layer);
    state.PauseTiming();
    nodes = count_nodes(panel->board_root);
    panel->board_root->remove_from_parent();
    panel.reset();
    plat::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_BuildBoardViewOfLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_RenderFullBoardWithEveryObstacle(benchmark::State& state) {
  Screen screen;
  g->screen = board_kinds::every_obstacle();
  g->target = std::make_unique<VRK_CandyTarget>("");
  g->target->needed[VRK_CandyTarget::slot_goods12] = 2;
  auto panel = std::make_unique<VRK_PanelGame>(screen.layer);
  panel->board_root->set_visible(true);
  // A second of play: the looping looks (doors, wind, arrows, chocolate, bugs) are under way.
  for (int f = 0; f < 60; ++f) plat::Director::instance().step();
  plat::Renderer renderer(480, 800);
  for (auto _ : state) {
    renderer.render(plat::Director::instance().running_scene());
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = count_nodes(screen.scene);
  panel.reset();
}
BENCHMARK(BM_RenderFullBoardWithEveryObstacle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
