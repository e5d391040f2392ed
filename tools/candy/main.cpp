// The game's main program. Until the game scene exists it shows what the code can show so far: the
// packaged asset tree and the level pack, each level loaded through the model as the game loads it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "capture.h"
#include "level_report.h"
#include "plat/files.h"

int main(int argc, char** argv) {
  std::string assets = CANDY_DEFAULT_ASSET_DIR;
  level_report::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) assets = argv[++i];
    else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) options.only_level = std::atoi(argv[++i]);
  }
  plat::Files::instance().set_asset_root(assets);
  std::printf("asset root: %s\n", plat::Files::instance().asset_root().c_str());
  capture::Options pictures;
  if (capture::parse(argc, argv, pictures)) return capture::run(pictures, {});
  const auto problems = level_report::print_pack(options, stdout);
  for (const auto& p : problems) {
    std::fprintf(stderr, "%s: key \"%s\": %s\n", p.file.c_str(), p.key.c_str(), p.text.c_str());
  }
  return problems.empty() ? 0 : 1;
}
