// The game's main program. Today it shows what the code can show so far: the packaged asset tree.
#include <cstdio>
#include <cstring>
#include <string>

#include "plat/files.h"

int main(int argc, char** argv) {
  std::string assets = CANDY_DEFAULT_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) assets = argv[++i];
  }
  plat::Files::instance().set_asset_root(assets);
  std::printf("asset root: %s\n", plat::Files::instance().asset_root().c_str());
  return 0;
}
