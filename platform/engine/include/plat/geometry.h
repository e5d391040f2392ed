// Plain value types of the scene graph: points, rectangles, colours and the 2x3 affine transform.
// Coordinates are design units with the origin at the bottom left and y going up.
#pragma once

#include <cstdint>

#include "plat/display.h"

namespace plat {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size{w, h} {}

  float min_x() const { return origin.x; }
  float min_y() const { return origin.y; }
  float max_x() const { return origin.x + size.width; }
  float max_y() const { return origin.y + size.height; }
  // Edges included, as a touch on a button's border still hits it.
  bool contains(Vec2 p) const { return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y(); }
};

struct Color3 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  constexpr bool operator==(const Color3&) const = default;
};

struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise for positive degrees, in a y-up frame.
  static Affine rotation_cw(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: o applies first.
  Affine operator*(const Affine& o) const;
  // The inverse; a singular transform inverts to one that maps everything to the origin.
  Affine inverse() const;
  // Bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
};

}  // namespace plat
