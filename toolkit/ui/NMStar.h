// NMStar: a second number-label factory whose labels are scaled to a wanted cell size.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class CharMapLabel;
class Node;
}  // namespace plat

class NMStar {
 public:
  // An empty label of the kind's character map ("pic_number/..."; unknown kinds read as
  // "number_score_adding", whose first cell is the plus sign), scaled so that one cell measures
  // width x height, anchored at its centre at (x, y) and added to the parent at z.
  static plat::CharMapLabel* VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                      float y, float width, float height, std::int32_t z);
};
