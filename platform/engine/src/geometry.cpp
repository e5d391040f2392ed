/*
 * Builds, multiplies and inverts 2D affine transforms and maps rectangles through them. A point
 * (x, y) goes to (a*x + c*y + tx, b*x + d*y + ty), and a product applies its right operand first.
 */
#include "plat/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

Affine Affine::rotation_cw(float degrees) {
  const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(r));
  const auto s = static_cast<float>(std::sin(r));
  // Clockwise in a y-up frame: (1, 0) turns towards (0, -1).
  return {c, -s, s, c, 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
  const float det = a * d - b * c;
  // A transform that flattens the plane, such as a scale of 0, has no inverse; the zero result
  // sends every point to the origin.
  if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
  const float k = 1.0f / det;
  return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Rect Affine::apply(const Rect& r) const {
  const Vec2 p[4] = {apply(Vec2{r.min_x(), r.min_y()}), apply(Vec2{r.max_x(), r.min_y()}),
                     apply(Vec2{r.min_x(), r.max_y()}), apply(Vec2{r.max_x(), r.max_y()})};
  // Bounds all four corners, since rotation can make any of them extreme: (0, 0, 10, 20) turned 90
  // degrees clockwise gives (0, -10, 20, 10).
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace plat
