/*
 * Builds number labels of a wanted cell size from a fixed table of character maps. The kind picks
 * a table entry, and the wanted width and height are divided by that entry's cell size to give the
 * label's scales. The label starts without text.
 */
#include "toolkit/ui/NMStar.h"

#include <string_view>

#include "toolkit/ui/ui_detail.h"

namespace {

struct StarKind {
  std::string_view kind;
  pui_detail::CharMap map;
};

// The last entry stands for every other kind.
constexpr StarKind kStarKinds[] = {
    {"number_time", {"pic_number/number_time.png", 61, 79, 48}},
    {"number_combo", {"pic_number/number_combo.png", 48, 70, 48}},
    {"number_score", {"pic_number/number_score.png", 17, 21, 48}},
    {"number_finish_level", {"pic_number/number_finish_level.png", 37, 47, 48}},
    {"number_finish_score", {"pic_number/number_finish_score.png", 24, 29, 48}},
    {"number_stage_a_level", {"pic_number/number_stage_a_level.png", 28, 35, 48}},
    {"number_stage_a_group", {"pic_number/number_stage_a_group.png", 31, 39, 48}},
    {"number_score_adding", {"pic_number/number_score_adding.png", 22, 32, 43}},
};

}  // namespace

plat::CharMapLabel* NMStar::VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                     float y, float width, float height, std::int32_t z) {
  // Each axis is scaled on its own, so a size of other proportions stretches the digits. For
  // "number_time", with cells of 61 x 79, a wanted 122 x 79 gives scales 2 and 1.
  const pui_detail::CharMap& map = pui_detail::find_kind(kStarKinds, kind).map;
  return pui_detail::make_number(parent, map, 0, x, y, width / static_cast<float>(map.cell_width),
                                 height / static_cast<float>(map.cell_height), z, "");
}
