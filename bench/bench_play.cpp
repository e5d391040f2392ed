// A whole level played by the main program's autoplayer, headless and without drawing: game time over wall
// time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "play.h"
#include "plat/files.h"

namespace {

void PlayLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::string save = (std::filesystem::temp_directory_path() / "candy_bench_play/").string();
  double virtual_seconds = 0, wall_seconds = 0;
  bool reached = true;
  for (auto _ : state) {
    plat::Files::instance().set_asset_root(CANDY_BENCH_ASSET_DIR);
    std::error_code ec;
    // Removing the save folder makes each run start without the progress of the one before; the
    // error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(save, ec);
    const play::Run run = play::play_level(level, 1, false, save, nullptr, nullptr);
    virtual_seconds += run.virtual_seconds;
    wall_seconds += run.wall_seconds;
    // One run that misses the result panel holds this at false for the rest.
    reached = reached && run.reached_result;
  }
  state.counters["game_s"] = benchmark::Counter(virtual_seconds, benchmark::Counter::kAvgIterations);
  // A ratio of the two sums, so it needs no averaging: 180 game seconds over 2 wall seconds gives
  // 90.
  state.counters["times_real_time"] = wall_seconds > 0 ? virtual_seconds / wall_seconds : 0;
  state.counters["result_panel"] = reached ? 1 : 0;
}
BENCHMARK(PlayLevel)->Arg(4)->Arg(49)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
