// The level inspector: loads a stage list and every level in it through the model as the game does and
// prints each board, its goals, limits, stars, spawn tables and tutorial. Exits with 1 when a level fails
// to load or holds something the loader does not know, naming the level file and the key.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level_report.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/files.h"
#include "tool_options.h"

int main(int argc, char** argv) {
  std::string assets = CANDY_DEFAULT_ASSET_DIR;
  std::string override_folder;
  unsigned seed = 1;
  level_report::Options options;
  tool_options::Parser parser("level_inspector", "Loads every level of a stage list as the game does and prints it.");
  parser.text("--assets", "DIR", "packaged asset root (default: the build's asset tree)", assets);
  parser.text("--stages", "ID", "stage list \"screen/stages_\" + ID (default 001)", options.stages_id);
  parser.integer("--level", "N", "print level N alone", 1, level_report::kMaxLevel, options.only_level);
  parser.text("--override", "DIR", "developer override folder (default: none)", override_folder);
  parser.integer("--seed", "N", "seed of the random colours (default 1)", 0, 4294967295LL, seed);
  parser.flag("--quiet", "print only problems and the summary", options.quiet);
  if (auto status = parser.parse(argc, argv)) return *status;
  plat::Files::instance().set_asset_root(assets);
  VRK_CandyScreenLoader::of_set_override_folder(override_folder);
  std::srand(seed);  // the random colours of the printed boards, as the game seeds at start-up

  const auto problems = level_report::print_pack(options, stdout);
  for (const auto& p : problems) {
    std::fprintf(stderr, "level_inspector: %s: %s \"%s\": %s\n", p.file.c_str(), p.kind, p.key.c_str(),
                 p.text.c_str());
  }
  std::printf("%s: %zu problem(s)\n", problems.empty() ? "ok" : "FAILED", problems.size());
  return problems.empty() ? 0 : 1;
}
