// Helpers of the level tests: level texts made from a few layers, fixture files, and counting the
// rand() draws an operation consumes.
#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/VRK_CandyScreen.h"
#include "support/test_support.h"

namespace levels_test {

inline std::string rec(const std::string& key, const std::string& value) {
  return "[" + key + "]" + value + "[" + key + "]\n";
}

// A level text of the given size whose "screen" section holds `screen` (records made with rec).
inline std::string level(int rows, int cols, int colours, const std::string& screen, const std::string& help = "") {
  std::string text = rec("row_count", std::to_string(rows)) + rec("column_count", std::to_string(cols)) +
                     rec("color_count", std::to_string(colours)) + rec("screen", screen);
  if (!help.empty()) text += rec("help", help);
  return text;
}

// A full map of playable positions.
inline std::string full_map(int rows, int cols) {
  std::string out;
  for (int r = 0; r < rows; ++r) out += std::string(static_cast<std::size_t>(cols), '1') + "\n";
  return rec("map", out);
}

inline std::unique_ptr<VRK_CandyScreen> board(const std::string& level_text, const std::string& board_text = "") {
  return std::make_unique<VRK_CandyScreen>(level_text, board_text);
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string fixture_dir() { return testing_support::source_dir() + "/tests/model/levels/fixtures/"; }
inline std::string fixture(const std::string& name) { return read_file(fixture_dir() + name); }

// Number of rand() values `op` draws after srand(seed).
inline int draws(unsigned seed, const std::function<void()>& op) {
  std::srand(seed);
  std::vector<int> sequence(4096);
  for (int& v : sequence) v = std::rand();
  std::srand(seed);
  op();
  const int next = std::rand();
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == next) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace levels_test
