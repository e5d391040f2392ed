// Loading the largest level of the pack: the board built from its level text and board file (with its
// three spawn tables), and the same with the two texts read from the asset tree as a level start does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

namespace {

// The level of the packaged stage list with the most cells (the longer level text on a tie).
std::string largest_level() {
  plat::Files& files = plat::Files::instance();
  files.set_asset_root(CANDY_BENCH_ASSET_DIR);
  VRK_CandyScreenLoader::of_set_override_folder("");
  VRK_CandyStage stage("001");
  stage.of_init(files.read_text(files.full_path(VRK_CandyStage::of_asset_name("001"))));
  std::string best;
  long best_cells = -1;
  std::size_t best_size = 0;
  for (const VRK_CandyStagePoint& point : stage.points) {
    const std::string text = VRK_CandyScreenLoader::of_read_level_texts(point.name).level;
    const long cells = std::atol(PF::key(text, "row_count").c_str()) * std::atol(PF::key(text, "column_count").c_str());
    if (cells > best_cells || (cells == best_cells && text.size() > best_size)) {
      best = point.name;
      best_cells = cells;
      best_size = text.size();
    }
  }
  return best;
}

void load(const VRK_CandyScreenLoader::LevelTexts& texts) {
  VRK_CandyScreen screen(texts.level, texts.board);
  benchmark::DoNotOptimize(screen.cells.data());
  for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
    VRK_CandyRadio radio(PF::key(texts.level, key));
    benchmark::DoNotOptimize(radio.radio_tool_1);
  }
}

void BM_BuildLargestLevel(benchmark::State& state) {
  const std::string name = largest_level();
  const auto texts = VRK_CandyScreenLoader::of_read_level_texts(name);
  state.SetLabel(name + (texts.board.empty() ? "" : " with its board file"));
  for (auto _ : state) load(texts);
}
BENCHMARK(BM_BuildLargestLevel);

void BM_ReadAndBuildLargestLevel(benchmark::State& state) {
  const std::string name = largest_level();
  state.SetLabel(name);
  plat::Files& files = plat::Files::instance();
  for (auto _ : state) {
    load(VRK_CandyScreenLoader::of_read_level_texts(name));
    files.clear_read_log();
  }
}
BENCHMARK(BM_ReadAndBuildLargestLevel);

}  // namespace

BENCHMARK_MAIN();
