// One 480 x 800 frame of the game scene in the middle of a move: a pack level opened as the level page opens
// it (HUD, board, booster bar on the game background), its goal intro gone and its level-start round
// settled, then the first hint group tapped and the scene stepped into the clearing effects (cleared pieces
// flying, particles, score numbers). Only the drawing is timed, single-threaded by the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bridge/host_java.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/harness.h"
#include "plat/renderer.h"
#include "plat/reset.h"
#include "plat/scene.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"

namespace {

// The scene's nodes, to say how busy the frame is.
int count_nodes(const plat::Node* node) {
  int n = 1;
  for (const plat::Node* child : node->children()) n += count_nodes(child);
  return n;
}

void BM_RenderGameSceneMidMove(benchmark::State& state) {
  plat::reset_platform();
  VRK_of_reset_model();
  plat::Files::instance().set_asset_root(CANDY_BENCH_ASSET_DIR);
  host_java::install({});
  game_sheets::load_all();
  g->VRK_of_init_app_data();
  g->of_init_model("001");
  const int level = static_cast<int>(state.range(0));
  if (g->of_start(level - 1) != 1) {
    state.SkipWithError("the level could not be prepared");
    return;
  }
  std::srand(1);
  plat::Director& director = plat::Director::instance();
  director.run_with_scene(plat::Scene::create());
  director.push_scene(VRK_LayerGame::createScene());
  plat::Harness harness;
  harness.step_frames(1);
  VRK_LayerGame* layer = VRK_LayerGame::of_layer_of(director.top_scene());
  const bool ready = layer && harness.run_until(
                                  [layer] { return layer->started && layer->panel_game && !layer->panel_game->locked; },
                                  20);
  const auto points = ready ? g->screen->clear->VRK_of_get_help_points() : std::vector<VRK_CellPoint>{};
  if (points.size() < 2) {
    state.SkipWithError("the level did not settle into a board that takes taps");
    return;
  }
  VRK_PanelGame* board = layer->panel_game.get();
  const plat::Vec2 at = board->symbol_root->to_world(board->cell_centre(points[0].row, points[0].col));
  harness.tap(at.x, at.y);
  harness.step_frames(12);  // 0.2 s: past the opening delay, inside the first round's effects
  plat::Renderer renderer(480, 800);
  for (auto _ : state) {
    renderer.render(director.running_scene());
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = count_nodes(director.running_scene());
  state.counters["locked"] = board->locked ? 1 : 0;
}
BENCHMARK(BM_RenderGameSceneMidMove)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
