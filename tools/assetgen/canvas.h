// Drawing surface of the asset generator: a float RGBA picture (premultiplied) with anti-aliased shapes given
// as signed distance functions, gradients, and PNG output through libpng. Coordinates are pixels from the top
// left, y down, sampled at pixel centres.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct P {
  float x = 0, y = 0;
};

struct RGBA {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
RGBA hex(std::uint32_t rgb, float a = 1);
RGBA mix(RGBA a, RGBA b, float t);
RGBA lighten(RGBA c, float t);  // towards white
RGBA darken(RGBA c, float t);   // towards black
RGBA with_alpha(RGBA c, float a);

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(float, float)>;
// Straight colour at a point.
using Paint = std::function<RGBA(float, float)>;

Sdf circle(P c, float r);
Sdf ellipse(P c, float rx, float ry);
Sdf box(P c, float hw, float hh, float radius = 0);
Sdf polygon(std::vector<P> pts);
Sdf star(P c, float outer, float inner, int points, float rot_deg = -90);
Sdf regular(P c, float r, int sides, float rot_deg = -90);
Sdf capsule(P a, P b, float r);
Sdf ring(P c, float r, float width);
Sdf heart(P c, float size);
// A polygon with its corners rounded by 3 pixels.
Sdf grow_poly(std::vector<P> pts);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf outline(Sdf a, float width);  // a band of `width` centred on the edge
Sdf rotated(Sdf a, P c, float deg);

Paint solid(RGBA c);
Paint linear(P p0, P p1, RGBA c0, RGBA c1);
Paint radial(P c, float r, RGBA c0, RGBA c1);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }

  // Source-over of the shape filled with the paint; `alpha` scales it.
  void fill(const Sdf& shape, const Paint& paint, float alpha = 1);
  void fill(const Sdf& shape, RGBA c) { fill(shape, solid(c)); }
  // Glossy piece: shaded body, dark rim and a highlight, the look of every candy.
  void candy(const Sdf& shape, RGBA base, P light, float extent, float rim = 3);
  // Coverage mask (0..1) composited with a paint.
  void fill_mask(const std::vector<float>& mask, const Paint& paint, float alpha = 1);
  // Source-over of another canvas at (x, y).
  void blit(const Canvas& src, int x, int y, float alpha = 1);
  // Adds sparkle: a four-point star.
  void sparkle(P c, float r, RGBA col);

  // Straight RGBA bytes, rows from the top.
  std::vector<std::uint8_t> bytes() const;
  const std::vector<float>& data() const { return px_; }

 private:
  void over(int i, RGBA c, float cov);
  int w_ = 0, h_ = 0;
  std::vector<float> px_;  // premultiplied
};

// Writes straight RGBA rows as a PNG (creates the folders); throws on failure.
void write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba);
void write_png(const std::string& path, const Canvas& c);

// A deterministic generator for scattered details (the game's rand() is never touched).
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : s_(seed) {}
  float next();  // 0..1
  float range(float a, float b) { return a + (b - a) * next(); }

 private:
  std::uint32_t s_;
};

}  // namespace gen

namespace gen {
// A copy resampled to w x h (area average when shrinking, bilinear when growing).
Canvas resized(const Canvas& src, int w, int h);
}  // namespace gen
