// Loading a stage list and its levels through the model as the game does, and printing them as text:
// each board layer as a grid (row 0 at the bottom), the goals, limits, stars, spawn tables and
// tutorial, with every problem the loader found named by level file and key.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class VRK_CandyScreen;

namespace level_report {

// The highest level number a command line accepts; a number past the end of the stage list is reported when
// the list is loaded.
inline constexpr int kMaxLevel = 9999;

struct Options {
  std::string stages_id = "001";  // the stage list "screen/stages_" + id
  int only_level = 0;             // 1-based level to print alone; 0 prints every level
  bool quiet = false;             // print only problems and the summary
};

// One problem: the level file, the key and what is wrong.
struct Problem {
  std::string file;
  std::string key;
  std::string text;
  const char* kind = "key";  // what `key` names: a "key" of the file or a "layer" of a board file
};

// Loads the stage list and its levels from the current asset root, prints them to `out` and returns
// every problem found (none when the pack is sound).
std::vector<Problem> print_pack(const Options& options, std::FILE* out);

// Prints a board's layers side by side as text, the top row first (row 0 is the bottom line).
void print_board(const VRK_CandyScreen& screen, std::FILE* out);

}  // namespace level_report
