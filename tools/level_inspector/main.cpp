// The level inspector: loads a stage list and every level in it through the model as the game does and
// prints each board, its goals, limits, stars, spawn tables and tutorial. Exits with 1 when a level fails
// to load or holds something the loader does not know, naming the level file and the key.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "level_report.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/files.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: level_inspector [--assets DIR] [--stages ID] [--level N] [--override DIR] [--seed N] [--quiet]\n"
               "  --assets DIR    packaged asset root (default: the build's asset tree)\n"
               "  --stages ID     stage list \"screen/stages_\" + ID (default 001)\n"
               "  --level N       print level N alone\n"
               "  --override DIR  developer override folder (default: none)\n"
               "  --seed N        seed of the random colours (default 1)\n"
               "  --quiet         print only problems and the summary\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = CANDY_DEFAULT_ASSET_DIR;
  std::string override_folder;
  unsigned seed = 1;
  level_report::Options options;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--assets") == 0 && has_value) {
      assets = argv[++i];
    } else if (std::strcmp(argv[i], "--stages") == 0 && has_value) {
      options.stages_id = argv[++i];
    } else if (std::strcmp(argv[i], "--level") == 0 && has_value) {
      options.only_level = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--override") == 0 && has_value) {
      override_folder = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && has_value) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      options.quiet = true;
    } else {
      usage();
      return 2;
    }
  }
  plat::Files::instance().set_asset_root(assets);
  VRK_CandyScreenLoader::of_set_override_folder(override_folder);
  std::srand(seed);  // the random colours of the printed boards, as the game seeds at start-up

  const auto problems = level_report::print_pack(options, stdout);
  for (const auto& p : problems) {
    std::fprintf(stderr, "level_inspector: %s: key \"%s\": %s\n", p.file.c_str(), p.key.c_str(), p.text.c_str());
  }
  std::printf("%s: %zu problem(s)\n", problems.empty() ? "ok" : "FAILED", problems.size());
  return problems.empty() ? 0 : 1;
}
