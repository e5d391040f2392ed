// The engine-free steps of one tap on a full 9x9 board (a plain group, a lone colour bomb, two colour
// bombs): its clearing rounds alone, or the whole move with falls, refills and the after-fall chain; each
// with the board restore timed and without it. Then the hint search on 9x9 and on the largest board of
// the level pack.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/files.h"
#include "tests/support/board_text.h"
#include "tests/support/steps_game.h"
#include "toolkit/PF.h"

namespace {

// A full 9x9 board of five colours on which no two neighbours match, with `given` cells written over it.
std::string board_9x9(const std::vector<std::pair<std::pair<int, int>, std::string>>& given) {
  std::vector<std::vector<std::string>> cells(9, std::vector<std::string>(9));
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) cells[r][c] = std::to_string((r * 2 + c) % 5);
  }
  for (const auto& [pos, token] : given) cells[pos.first][pos.second] = token;
  std::string text;
  for (int r = 8; r >= 0; --r) {
    for (int c = 0; c < 9; ++c) text += cells[r][c] + (c < 8 ? " " : "\n");
  }
  return text;
}

// A full 9x9 board whose top row holds spawn cells (the refill draws plain candies of five colours).
std::string board_9x9_spawning(const std::vector<std::pair<std::pair<int, int>, std::string>>& given) {
  std::vector<std::pair<std::pair<int, int>, std::string>> all = given;
  for (int c = 0; c < 9; ++c) {
    bool set = false;
    for (auto& [pos, token] : all) {
      if (pos.first == 8 && pos.second == c) {
        token += "+";
        set = true;
      }
    }
    if (!set) all.push_back({{8, c}, std::to_string((8 * 2 + c) % 5) + "+"});
  }
  return board_9x9(all);
}

// The engine-free steps of one tap: its rounds only, or the whole move with falls, refills and the
// after-fall chain. Kept out of line so that a profile can single them out.
[[gnu::noinline]] int play_tap(steps_game::Game& game, int row, int col, bool with_fall) {
  if (with_fall) return static_cast<int>(steps_game::play_move(game, row, col));
  return steps_game::tap(game, row, col);
}

// The board as it was before the tap: its cells and the goals' progress.
struct Restore {
  explicit Restore(steps_game::Game& game) : game(game) {
    for (const auto& cells : game.screen->cells) {
      for (const auto& cell : cells) snapshot.push_back(*cell);
    }
  }
  void operator()() const {
    std::size_t i = 0;
    for (auto& cells : game.screen->cells) {
      for (auto& cell : cells) *cell = snapshot[i++];
    }
  }
  steps_game::Game& game;
  std::vector<VRK_CandyCell> snapshot;
};

// Plays one tap on a fresh copy of the board in every iteration. `restore_timed` false: only the tap is
// timed (manual timing around it); true: the board restore (BM_RestoreBoard alone) is timed with it.
void run_tap(benchmark::State& state, const std::string& board, int row, int col, bool with_fall,
             bool restore_timed) {
  steps_game::Game game(board);
  const Restore restore(game);
  std::srand(1);
  int rounds = 0;
  std::int64_t cleared = 0;
  for (auto _ : state) {
    if (restore_timed) {
      restore();
      benchmark::DoNotOptimize(play_tap(game, row, col, with_fall));
    } else {
      restore();
      benchmark::ClobberMemory();
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(play_tap(game, row, col, with_fall));
      const auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    rounds = game.rounds;
    cleared = game.target->move_cleared;
  }
  state.counters["rounds"] = rounds;
  state.counters["cleared"] = static_cast<double>(cleared);
}

void BM_RestoreBoard(benchmark::State& state) {
  steps_game::Game game(board_9x9({}));
  const Restore restore(game);
  for (auto _ : state) {
    restore();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RestoreBoard);

// Colour 5 lies nowhere else on the board: a group of exactly four.
const std::vector<std::pair<std::pair<int, int>, std::string>> kPlainGroup = {
    {{4, 4}, "5"}, {{4, 5}, "5"}, {{5, 4}, "5"}, {{3, 4}, "5"}};
const std::vector<std::pair<std::pair<int, int>, std::string>> kTwoColourBombs = {{{4, 4}, "S"}, {{4, 5}, "S"}};

// Arguments: 0/1 with the fall, 0/1 with the restore timed.
void BM_TapPlainGroup(benchmark::State& state) {
  run_tap(state, board_9x9_spawning(kPlainGroup), 4, 4, state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_TapPlainGroup)->ArgsProduct({{0, 1}, {1}})->ArgNames({"fall", "restore"});
BENCHMARK(BM_TapPlainGroup)->ArgsProduct({{0, 1}, {0}})->ArgNames({"fall", "restore"})->UseManualTime();

void BM_TapColourBomb(benchmark::State& state) {
  run_tap(state, board_9x9_spawning({{{4, 4}, "S"}}), 4, 4, state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_TapColourBomb)->ArgsProduct({{0, 1}, {1}})->ArgNames({"fall", "restore"});
BENCHMARK(BM_TapColourBomb)->ArgsProduct({{0, 1}, {0}})->ArgNames({"fall", "restore"})->UseManualTime();

void BM_TapTwoColourBombs(benchmark::State& state) {
  run_tap(state, board_9x9_spawning(kTwoColourBombs), 4, 4, state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_TapTwoColourBombs)->ArgsProduct({{0, 1}, {1}})->ArgNames({"fall", "restore"});
BENCHMARK(BM_TapTwoColourBombs)->ArgsProduct({{0, 1}, {0}})->ArgNames({"fall", "restore"})->UseManualTime();

void run_hint(benchmark::State& state, VRK_CandyScreen& screen) {
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<VRK_CellPoint> points = screen.clear->VRK_of_get_help_points();
    found = points.size();
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["cells"] = static_cast<double>(found);
}

// A random 9x9 board of five colours (the first move lies near the bottom).
void BM_HintSearch9x9(benchmark::State& state) {
  std::string text;
  std::srand(3);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) text += std::to_string(std::rand() % 5) + (c < 8 ? " " : "\n");
  }
  auto screen = board_text::make_board(text);
  run_hint(state, *screen);
}
BENCHMARK(BM_HintSearch9x9);

// No move anywhere: every cell is filled once.
void BM_HintSearch9x9NoMove(benchmark::State& state) {
  auto screen = board_text::make_board(board_9x9({}));
  run_hint(state, *screen);
}
BENCHMARK(BM_HintSearch9x9NoMove);

// The level of the pack with the most cells, built as the level start builds it.
void BM_HintSearchLargestLevel(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CANDY_BENCH_ASSET_DIR) / "screen";
  std::string best_level, best_board, best_name;
  long best_cells = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().has_extension() || name.rfind("stages_", 0) == 0) continue;
    const plat::Files& files = plat::Files::instance();
    const std::string level = files.read_text(entry.path().string());
    const long cells = std::atol(PF::key(level, "row_count").c_str()) * std::atol(PF::key(level, "column_count").c_str());
    if (cells <= best_cells) continue;
    best_cells = cells;
    best_level = level;
    best_board = files.read_text(entry.path().string() + "_standard1.tmx");
    best_name = name;
  }
  if (best_cells == 0) {
    state.SkipWithError("no level pack under assets/screen");
    return;
  }
  std::srand(5);  // the board's random colours, the same in every run
  VRK_CandyScreen screen(best_level, best_board);
  state.SetLabel(best_name + " " + std::to_string(screen.rows) + "x" + std::to_string(screen.cols));
  run_hint(state, screen);
}
BENCHMARK(BM_HintSearchLargestLevel);

// Hint searches that find their group late: a board of `rows` x `cols` with no move but one pair of a
// sixth colour in the top row, at the far end of the search (the search walks rows from the bottom).
std::string board_late_pair(int rows, int cols) {
  std::string text;
  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < cols; ++c) {
      const bool pair = r == rows - 1 && c >= cols - 2;
      text += (pair ? std::string("5") : std::to_string((r * 2 + c) % 5)) + (c + 1 < cols ? " " : "\n");
    }
  }
  return text;
}

// Arguments: rows and columns (9 x 9, and 10 x 9, the largest level of the pack).
void BM_HintSearchLatePair(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int cols = static_cast<int>(state.range(1));
  auto screen = board_text::make_board(board_late_pair(rows, cols));
  state.SetLabel(std::to_string(rows) + "x" + std::to_string(cols) + ", the pair at the top right");
  run_hint(state, *screen);
}
BENCHMARK(BM_HintSearchLatePair)->Args({9, 9})->Args({10, 9})->ArgNames({"rows", "cols"});

}  // namespace

BENCHMARK_MAIN();
