/*
 * Keeps filled polygons in a list on the node; a rectangle takes the same path as a four-corner
 * polygon, and fewer than three points add nothing.
 */
#include "plat/draw_node.h"

namespace plat {

std::string DrawNode::describe() const { return "polygons=" + std::to_string(polygons_.size()); }

void DrawNode::draw_polygon(std::vector<Vec2> points, Color4F fill, float border_width, Color4F border) {
  if (points.size() < 3) return;
  polygons_.push_back({std::move(points), fill, border_width, border});
}

void DrawNode::draw_solid_rect(Vec2 origin, Vec2 destination, Color4F fill) {
  draw_polygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, fill);
}

}  // namespace plat
