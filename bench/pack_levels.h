// The pack's levels as the benchmarks pick them.
#pragma once

#include <cstdlib>
#include <string>

#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

namespace pack_levels {

// The level of the packaged stage list with the most cells (the longer level text on a tie).
inline std::string largest_level() {
  plat::Files& files = plat::Files::instance();
  files.set_asset_root(CANDY_BENCH_ASSET_DIR);
  VRK_CandyScreenLoader::of_set_override_folder("");
  VRK_CandyStage stage("001");
  stage.of_init(files.read_text(files.full_path(VRK_CandyStage::of_asset_name("001"))));
  std::string best;
  long best_cells = -1;
  std::size_t best_size = 0;
  for (const VRK_CandyStagePoint& point : stage.points) {
    const std::string text = VRK_CandyScreenLoader::of_read_level_texts(point.name).level;
    const long cells = std::atol(PF::key(text, "row_count").c_str()) * std::atol(PF::key(text, "column_count").c_str());
    if (cells > best_cells || (cells == best_cells && text.size() > best_size)) {
      best = point.name;
      best_cells = cells;
      best_size = text.size();
    }
  }
  return best;
}

}  // namespace pack_levels
