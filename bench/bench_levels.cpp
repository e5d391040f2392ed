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
#include "pack_levels.h"
#include "toolkit/PF.h"

namespace {

void load(const VRK_CandyScreenLoader::LevelTexts& texts) {
  VRK_CandyScreen screen(texts.level, texts.board);
  benchmark::DoNotOptimize(screen.cells.data());
  for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
    VRK_CandyRadio radio(PF::key(texts.level, key));
    benchmark::DoNotOptimize(radio.radio_tool_1);
  }
}

void BM_BuildLargestLevel(benchmark::State& state) {
  const std::string name = pack_levels::largest_level();
  const auto texts = VRK_CandyScreenLoader::of_read_level_texts(name);
  state.SetLabel(name + (texts.board.empty() ? "" : " with its board file"));
  for (auto _ : state) load(texts);
}
BENCHMARK(BM_BuildLargestLevel);

void BM_ReadAndBuildLargestLevel(benchmark::State& state) {
  const std::string name = pack_levels::largest_level();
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
