/*
 * Draws smooth-edged shapes in software and writes the result as PNG. A shape is a function that
 * gives the signed distance to its edge, negative inside, and the combinators wrap such functions
 * in new ones; a paint is a function from position to colour. Canvas::fill asks both at each pixel
 * centre and passes the coverage to over, which blends into pixels whose colour is stored
 * multiplied by alpha. blit and resized rely on that form, and bytes divides it out again before
 * write_png.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace gen {

namespace {
constexpr float kPi = 3.14159265358979f;
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float len(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

RGBA hex(std::uint32_t rgb, float a) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
// Alpha is mixed as well, and t is not clamped here; the gradient paints clamp it before calling.
RGBA mix(RGBA a, RGBA b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Passing c.a with the white keeps the transparency unchanged, and darken does the same with
// black.
RGBA lighten(RGBA c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
RGBA darken(RGBA c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
RGBA with_alpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }

Sdf circle(P c, float r) {
  return [=](float x, float y) { return len(x - c.x, y - c.y) - r; };
}
// An approximation that is exact along the shorter axis and too small along the longer. With radii
// 25 and 15, a point 5 beyond the long end gives (30 / 25 - 1) * 15 = 3, so the edge is softer
// there.
Sdf ellipse(P c, float rx, float ry) {
  return [=](float x, float y) {
    float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
    float k = len(dx, dy);
    return (k - 1) * std::min(rx, ry);
  };
}
// Measures to a rectangle shrunk by radius and then takes radius off, which rounds the corners. It
// assumes a radius no larger than either half size.
Sdf box(P c, float hw, float hh, float radius) {
  return [=](float x, float y) {
    float qx = std::fabs(x - c.x) - hw + radius, qy = std::fabs(y - c.y) - hh + radius;
    float outside = len(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
  };
}
// The size is the distance to the nearest edge; the sign comes from counting edges crossed to the
// right of the point. Neighbouring points must differ, as the edge length divides. An empty list
// counts as outside everywhere.
Sdf polygon(std::vector<P> v) {
  return [v = std::move(v)](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      float wx = x - v[i].x, wy = y - v[i].y;
      float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      d = std::min(d, len(wx - ex * t, wy - ey * t));
      // The first test also protects the division: it holds only if the two ends differ in y.
      if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}
Sdf star(P c, float outer, float inner, int points, float rot_deg) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rot_deg + 180.f * i / points) * kPi / 180;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return polygon(std::move(v));
}
Sdf regular(P c, float r, int sides, float rot_deg) {
  std::vector<P> v;
  for (int i = 0; i < sides; ++i) {
    float a = (rot_deg + 360.f * i / sides) * kPi / 180;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return polygon(std::move(v));
}
// If both ends coincide, t stays 0 and the capsule becomes a circle instead of dividing by zero.
Sdf capsule(P a, P b, float r) {
  return [=](float x, float y) {
    float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    float l2 = ex * ex + ey * ey;
    float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.f, 1.f) : 0.f;
    return len(wx - ex * t, wy - ey * t) - r;
  };
}
Sdf ring(P c, float r, float width) { return outline(circle(c, r), width); }
Sdf heart(P c, float s) {
  // Two circles and a triangle point.
  Sdf l = circle({c.x - s * 0.25f, c.y - s * 0.12f}, s * 0.27f);
  Sdf r = circle({c.x + s * 0.25f, c.y - s * 0.12f}, s * 0.27f);
  Sdf t = polygon({{c.x - s * 0.5f, c.y - s * 0.02f}, {c.x + s * 0.5f, c.y - s * 0.02f}, {c.x, c.y + s * 0.5f}});
  return unite(unite(l, r), t);
}
Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The stroke is centred on the edge: width 6 reaches 3 outside the shape and 3 inside.
Sdf outline(Sdf a, float width) {
  return [=](float x, float y) { return std::fabs(a(x, y)) - width / 2; };
}
// Turns the sampled point back by deg instead of turning the shape. As y grows downward, a
// positive angle appears clockwise.
Sdf rotated(Sdf a, P c, float deg) {
  float s = std::sin(-deg * kPi / 180), co = std::cos(-deg * kPi / 180);
  return [=](float x, float y) {
    float dx = x - c.x, dy = y - c.y;
    return a(c.x + dx * co - dy * s, c.y + dx * s + dy * co);
  };
}

Paint solid(RGBA c) {
  return [=](float, float) { return c; };
}
// p0 and p1 must differ, since their squared distance divides. Beyond either end the end colour
// continues.
Paint linear(P p0, P p1, RGBA c0, RGBA c1) {
  float ex = p1.x - p0.x, ey = p1.y - p0.y, l2 = ex * ex + ey * ey;
  return [=](float x, float y) { return mix(c0, c1, clamp01(((x - p0.x) * ex + (y - p0.y) * ey) / l2)); };
}
Paint radial(P c, float r, RGBA c0, RGBA c1) {
  return [=](float x, float y) { return mix(c0, c1, clamp01(len(x - c.x, y - c.y) / r)); };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h * 4, 0.f) {}

// c comes in with plain colour and is multiplied by alpha here. Half-transparent red on an empty
// pixel is stored as (0.5, 0, 0, 0.5).
void Canvas::over(int i, RGBA c, float cov) {
  float a = c.a * cov;
  if (a <= 0) return;
  float* p = &px_[std::size_t(i) * 4];
  float k = 1 - a;
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

// Coverage falls from 1 to 0 over one pixel around the edge: d = 0 gives 0.5 and d = 0.2 gives
// 0.3. The whole canvas is visited even for a small shape.
void Canvas::fill(const Sdf& shape, const Paint& paint, float alpha) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = shape(fx, fy);
      if (d >= 0.5f) continue;
      over(y * w_ + x, paint(fx, fy), clamp01(0.5f - d) * alpha);
    }
  }
}

// The rim is clipped to the shape, so a rim of 3 shows 1.5 pixels. The gloss stays 6 pixels inside
// the edge, so thin shapes get little or none.
void Canvas::candy(const Sdf& shape, RGBA base, P light, float extent, float rim) {
  RGBA hi = lighten(base, 0.55f), lo = darken(base, 0.35f);
  fill(shape, radial(light, extent, hi, mix(base, lo, 0.4f)));
  fill(intersect(outline(shape, rim), shape), solid(darken(base, 0.45f)));
  // The gloss: a soft white ellipse clipped to the body, towards the light.
  Sdf body = shape;
  Sdf gloss = intersect(ellipse({light.x, light.y}, extent * 0.34f, extent * 0.2f),
                        [body](float x, float y) { return body(x, y) + 6; });
  fill(gloss, solid({1, 1, 1, 0.55f}));
}

void Canvas::fill_mask(const std::vector<float>& mask, const Paint& paint, float alpha) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float m = mask[std::size_t(y) * w_ + x];
      if (m > 0) over(y * w_ + x, paint(x + 0.5f, y + 0.5f), m * alpha);
    }
}

// Source colours already contain their alpha, so they are scaled by alpha alone and not by a.
// Parts outside the target are skipped, which makes negative offsets valid.
void Canvas::blit(const Canvas& src, int ox, int oy, float alpha) {
  for (int y = 0; y < src.h_; ++y) {
    int ty = oy + y;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      int tx = ox + x;
      if (tx < 0 || tx >= w_) continue;
      const float* s = &src.px_[(std::size_t(y) * src.w_ + x) * 4];
      float a = s[3] * alpha;
      if (a <= 0) continue;
      float* p = &px_[(std::size_t(ty) * w_ + tx) * 4];
      float k = 1 - a;
      for (int ch = 0; ch < 3; ++ch) p[ch] = s[ch] * alpha + p[ch] * k;
      p[3] = a + p[3] * k;
    }
  }
}

void Canvas::sparkle(P c, float r, RGBA col) {
  fill(star(c, r, r * 0.22f, 4, -90), solid(col));
  fill(circle(c, r * 0.18f), solid({1, 1, 1, col.a}));
}

// PNG stores colour not multiplied by alpha, so it is divided out; empty pixels become 0 rather
// than a division by zero.
std::vector<std::uint8_t> Canvas::bytes() const {
  std::vector<std::uint8_t> out(px_.size());
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    float a = px_[i + 3];
    for (int ch = 0; ch < 3; ++ch) {
      float v = a > 0 ? px_[i + ch] / a : 0;
      out[i + ch] = std::uint8_t(std::lround(clamp01(v) * 255));
    }
    out[i + 3] = std::uint8_t(std::lround(clamp01(a) * 255));
  }
  return out;
}

void write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this branch frees its structures and closes the
  // file before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("png error " + path);
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // No row filter: the game's pictures are mostly flat colour and empty sheet space, so the files stay as
  // small as with filtering, and the game decodes them about twice as fast (its start-up decodes every sheet).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgba[std::size_t(y) * w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void write_png(const std::string& path, const Canvas& c) { write_png(path, c.width(), c.height(), c.bytes()); }

// With a 32-bit state the shift leaves 24 bits, which a float holds exactly, so the result stays
// below 1.
float Lcg::next() {
  s_ = s_ * 1664525u + 1013904223u;
  return (s_ >> 8) / 16777216.f;
}

}  // namespace gen

namespace gen {

Canvas resized(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  const auto& d = src.data();
  float sx = float(src.width()) / w, sy = float(src.height()) / h;
  std::vector<float> mask(std::size_t(w) * h);
  std::vector<RGBA> colour(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Average the source pixels the target pixel covers (at least one sample).
      int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < y1 && yy < src.height(); ++yy)
        for (int xx = x0; xx < x1 && xx < src.width(); ++xx, ++n)
          for (int ch = 0; ch < 4; ++ch) acc[ch] += d[(std::size_t(yy) * src.width() + xx) * 4 + ch];
      if (n == 0) continue;
      float a = acc[3] / n;
      mask[std::size_t(y) * w + x] = a;
      // The averages are premultiplied and over will multiply by the mask again, so alpha is
      // divided out first.
      colour[std::size_t(y) * w + x] = a > 0 ? RGBA{acc[0] / n / a, acc[1] / n / a, acc[2] / n / a, 1} : RGBA{};
    }
  out.fill_mask(mask, [&](float x, float y) { return colour[std::size_t(y) * w + std::size_t(x)]; });
  return out;
}

}  // namespace gen

namespace gen {
// Taking 3 off the distance moves the edge 3 pixels outward and rounds the corners.
Sdf grow_poly(std::vector<P> pts) {
  Sdf p = polygon(std::move(pts));
  return [p](float x, float y) { return p(x, y) - 3; };
}
}  // namespace gen
