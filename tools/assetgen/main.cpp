// assetgen --out <asset dir> --fonts <DejaVu dir>
// Writes the whole generated asset pack. The output depends only on this program and the fonts.
#include <cstdio>
#include <exception>
#include <string>

#include "art.h"
#include "pack.h"
#include "text.h"
#include "tool_options.h"

int main(int argc, char** argv) {
  gen::PackPaths paths;
  tool_options::Parser options("assetgen", "Writes the generated art, fonts, layouts and sounds of the asset pack.");
  options.text("--out", "DIR", "the asset tree to write", paths.out).required();
  options.text("--fonts", "DIR", "the folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf", paths.fonts).required();
  if (auto status = options.parse(argc, argv)) return *status;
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
