// assetgen --out <asset dir> --fonts <DejaVu dir>
// Writes the whole generated asset pack. The output depends only on this program and the fonts.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "art.h"
#include "pack.h"
#include "text.h"

int main(int argc, char** argv) {
  gen::PackPaths paths;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) paths.out = argv[i + 1];
    else if (std::strcmp(argv[i], "--fonts") == 0) paths.fonts = argv[i + 1];
  }
  if (paths.out.empty() || paths.fonts.empty()) {
    std::fprintf(stderr, "usage: assetgen --out DIR --fonts DIR\n");
    return 2;
  }
  try {
    gen::init_fonts(paths.fonts);
    gen::write_pack(paths);
    gen::done_fonts();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
