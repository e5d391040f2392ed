// Toolkit hot paths: the flood fill on board-sized and large grids, and a record lookup in a level text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/PF.h"
#include "toolkit/PR.h"

namespace {

using Grid = std::vector<std::vector<int>>;

// A board of `colours` colours from a fixed seed (never the C library's rand()).
Grid board(int size, int colours) {
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> colour(0, colours - 1);
  Grid g(size, std::vector<int>(size));
  for (auto& row : g) {
    for (int& v : row) v = colour(gen);
  }
  return g;
}

// Fills from every cell in turn, as the hint search does.
void fill_every_cell(benchmark::State& state, const Grid& values) {
  const auto n = static_cast<std::int64_t>(values.size());
  Grid work(values.size(), std::vector<int>(values.size()));
  std::vector<PR::Point> points;
  points.reserve(values.size() * values.size());
  for (auto _ : state) {
    std::int64_t total = 0;
    for (std::int64_t r = 0; r < n; ++r) {
      for (std::int64_t c = 0; c < n; ++c) total += PR::of_find_area(values, r, c, work, n, n, points);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_FindAreaEveryCell(benchmark::State& state) {
  fill_every_cell(state, board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(BM_FindAreaEveryCell)->Args({9, 5})->Args({32, 5})->ArgNames({"size", "colours"});

// One fill that covers the whole grid: the worst case of a single tap.
void BM_FindAreaWholeGrid(benchmark::State& state) {
  const auto n = state.range(0);
  const Grid values(n, std::vector<int>(n, 1));
  Grid work(n, std::vector<int>(n));
  std::vector<PR::Point> points;
  for (auto _ : state) benchmark::DoNotOptimize(PR::of_find_area(values, 0, 0, work, n, n, points));
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_FindAreaWholeGrid)->Arg(9)->Arg(32);

// A level file of about 5 KB: configuration, spawn tables, goals and 16 screen layers of 9 x 9.
std::string level_text() {
  std::string text = "[config]\r\n" + PF::create_key("row_count", 9) + PF::create_key("column_count", 9) +
                     PF::create_key("color_count", 5) + PF::create_key("moves_total", 30) + "[config]\r\n";
  text += "[radio]\r\n";
  for (int i = 0; i < 12; ++i) text += PF::create_key("radio_symbol_" + std::to_string(i), 10 + i);
  text += "[radio]\r\n[target]\r\n";
  for (int i = 0; i < 14; ++i) text += PF::create_key("target_s" + std::to_string(i), i);
  text += "[target]\r\n[screen]\r\n";
  const std::string layer =
      "\r\n1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n"
      "1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n"
      "1,1,1,1,1,1,1,1,1\r\n";
  for (const char* name : {"map", "map_top_half", "jelly", "new", "from", "exit", "bar", "road", "symbol",
                           "tool", "timer", "color2", "lock", "oil", "coin", "wind"}) {
    text += PF::create_key(name, layer);
  }
  return text + "[screen]\r\n";
}

// The bytes a search for `key` reads: the text up to the end of the value's closing tag.
std::size_t bytes_scanned(const std::string& text, const std::string& key) {
  const std::string tag = "[" + key + "]";
  const std::size_t open = text.find(tag);
  const std::size_t close = open == std::string::npos ? open : text.find(tag, open + tag.size());
  return close == std::string::npos ? text.size() : close + tag.size();
}

void BM_KeyInLevelText(benchmark::State& state) {
  const std::string text = level_text();
  const std::string key = state.range(0) == 0 ? "row_count" : "wind";  // near the start / at the end
  for (auto _ : state) benchmark::DoNotOptimize(PF::key(text, key));
  const std::size_t scanned = bytes_scanned(text, key);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scanned));
  state.SetLabel(std::to_string(scanned) + " of " + std::to_string(text.size()) + " bytes scanned, key " + key);
}
BENCHMARK(BM_KeyInLevelText)->Arg(0)->Arg(1);

void BM_KeyFormatLayer(benchmark::State& state) {
  const std::string text = level_text();
  for (auto _ : state) benchmark::DoNotOptimize(PF::key_format(text, "symbol"));
}
BENCHMARK(BM_KeyFormatLayer);

}  // namespace

BENCHMARK_MAIN();
