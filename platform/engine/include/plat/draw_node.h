// Draw node: filled polygons of a colour, in the node's own space, drawn in the order they were added.
#pragma once

#include <vector>

#include "plat/node.h"

namespace plat {

class DrawNode : public Node {
 public:
  struct Polygon {
    std::vector<Vec2> points;  // convex or not; the renderer fills by the even-odd rule
    Color4F fill;
    float border_width = 0;
    Color4F border;
  };

  static DrawNode* create() { return plat::create<DrawNode>(); }
  const char* kind() const override { return "DrawNode"; }
  std::string describe() const override;

  void draw_polygon(std::vector<Vec2> points, Color4F fill, float border_width = 0, Color4F border = {0, 0, 0, 0});
  // The rectangle between two opposite corners.
  void draw_solid_rect(Vec2 origin, Vec2 destination, Color4F fill);
  void clear() { polygons_.clear(); }
  const std::vector<Polygon>& polygons() const { return polygons_; }

 private:
  std::vector<Polygon> polygons_;
};

}  // namespace plat
