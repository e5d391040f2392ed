// The board frame (the map sheet, drawn unfiltered) and the particle frames.
#include <cmath>
#include <string>

#include "art.h"
#include "text.h"

namespace gen {

namespace {

// Paints the map's frame pieces, roads and icons, and the small particle and effect frames, then
// hands each picture to a Sheet under its .png name. Shapes are signed distance functions filled
// onto a Canvas, and later fills cover earlier ones, so the order of paint calls within a picture
// matters. The candy particles and tinted chips take their colours and shapes from candy_colour
// and candy_picture in art_pieces.cpp.
constexpr float kPi = 3.14159265358979f;
// Sets the size of the pieces too: an outer corner is 64 + 14 = 78 pixels square and a straight
// strip 14 pixels thick.
constexpr int kRim = 14;  // frame thickness outside a cell, in 128-unit cells
const RGBA kFrame = hex(0xFFF3E0);
const RGBA kFrameEdge = hex(0xC2185B);

// Distances are negative inside a shape, so adding 3 shrinks the band by 3 pixels. The pale colour
// painted second therefore leaves a 3 pixel dark line along both sides of the band.
void rim_paint(Canvas& c, const Sdf& band) {
  c.fill(band, solid(kFrameEdge));
  c.fill([band](float x, float y) { return band(x, y) + 3; }, solid(kFrame));
}

// Outer corner: a quarter cell plus the rim; the rim arcs round the corner. `q` 0 upper left, 1 upper right,
// 2 lower right, 3 lower left (the piece's own quarter).
Canvas outer_corner(int q) {
  const int n = 64 + kRim;
  Canvas c(n, n);
  // Corner of the cell inside the piece, in the piece's pixels (y down).
  bool left = q == 0 || q == 3, top = q == 0 || q == 1;
  // For `q` 0 this is (14, 14) and the arc centre (32, 32); for `q` 2 it is (64, 64) and (46, 46).
  // The rim always fills the 14 pixels on the outward sides.
  P corner{left ? float(kRim) : float(64), top ? float(kRim) : float(64)};
  P centre{left ? corner.x + 18 : corner.x - 18, top ? corner.y + 18 : corner.y - 18};
  // The band between the cell's rounded corner (radius 18) and the outer rounded corner (radius 18 + rim).
  Sdf outer = [=](float x, float y) {
    // Mirrored per quarter so that positive dx and dy point away from the cell, which lets one set
    // of cases serve all four corners.
    float dx = left ? centre.x - x : x - centre.x, dy = top ? centre.y - y : y - centre.y;
    if (dx <= 0 && dy <= 0) return std::max(dx, dy) - kRim;
    if (dx <= 0) return dy - 18 - kRim;
    if (dy <= 0) return dx - 18 - kRim;
    return std::sqrt(dx * dx + dy * dy) - 18 - kRim;
  };
  // Same shape moved in by the rim thickness: along the straight top of `q` 0, outer is zero at y
  // = 0 and inner at y = 14.
  Sdf inner = [=](float x, float y) { return outer(x, y) + kRim; };
  rim_paint(c, subtract(outer, inner));
  return c;
}

// Fills the tile's corner where the frame turns inwards. The square reaches 14 + 6 = 20 pixels
// into the tile, and a circle of radius 12 centred 26 pixels from both sides bites a hollow curve
// out of it.
Canvas inner_corner(int q) {
  Canvas c(64, 64);
  bool left = q == 0 || q == 3, top = q == 0 || q == 1;
  P corner{left ? 0.f : 64.f, top ? 0.f : 64.f};
  Sdf blob = box(corner, kRim + 6.f, kRim + 6.f, 0);
  Sdf notch = circle({left ? kRim + 12.f : 64 - kRim - 12.f, top ? kRim + 12.f : 64 - kRim - 12.f}, 12);
  rim_paint(c, subtract(intersect(blob, box({32, 32}, 32, 32)), notch));
  return c;
}

Canvas edge(bool vertical) {
  Canvas c(vertical ? kRim : 64, vertical ? 64 : kRim);
  // The box overshoots the canvas by 4 pixels on each side. After rim_paint shrinks it by 3 it
  // still overshoots by 1, so the pale colour reaches the strip's borders and repeated strips join
  // without a line.
  rim_paint(c, box({c.width() / 2.f, c.height() / 2.f}, c.width() / 2.f + 4, c.height() / 2.f + 4));
  // Only the inner half shows the dark edge on the cell side; the strip is seamless along its length.
  return c;
}

// Kind 1 is the bend and 3 the vertical belt; other kinds are horizontal. Kinds 2 and 4 also get a
// pale outline.
Canvas road(int kind) {
  Canvas c(128, 128);
  RGBA belt = hex(0x546E7A, 0.85f);
  if (kind == 1) {  // angle: a quarter turn from the left side to the bottom side
    // Centred on the lower left corner with radius 64, the arc meets the middle of the left and
    // bottom sides. Its width of 84 equals twice the 42 used by the straight belts, so the pieces
    // line up.
    Sdf arc = intersect(ring({0, 128}, 64, 84), box({32, 96}, 64, 64));
    c.fill(arc, solid(belt));
    for (int k = 0; k < 4; ++k) {
      // Places arrows at the middle of four equal steps, from -78.75 to -11.25 degrees. Adding 90
      // when rotating turns each arrow along the arc instead of outwards from its centre.
      float a = -kPi / 2 + (k + 0.5f) * kPi / 8;
      P p{64 * std::cos(a) + 0.f, 128 + 64 * std::sin(a)};
      c.fill(rotated(polygon({{p.x + 8, p.y}, {p.x - 6, p.y - 10}, {p.x - 6, p.y + 10}}), p, a * 180 / kPi + 90), solid(hex(0xFFEB3B, 0.9f)));
    }
    return c;
  }
  bool vert = kind == 3;
  // The 66 exceeds half the tile, so the belt runs off both ends and leaves no gap to its
  // neighbour.
  c.fill(vert ? box({64, 64}, 42, 66) : box({64, 64}, 66, 42), solid(belt));
  for (int k = 0; k < 3; ++k) {
    float o = 24 + k * 40.f;
    Sdf chev = vert ? polygon({{64, o + 14}, {44, o - 6}, {84, o - 6}}) : polygon({{o + 14, 64}, {o - 6, 44}, {o - 6, 84}});
    c.fill(chev, solid(hex(0xFFEB3B, 0.9f)));
  }
  if (kind == 2 || kind == 4) c.fill(outline(box({64, 64}, 60, 40, 6), 3), solid(hex(0xECEFF1, 0.7f)));
  return c;
}

Canvas icon_small(int which) {
  Canvas c(56, 56);
  if (which == 0) {  // bomb
    c.candy(circle({26, 32}, 20), hex(0x263238), {20, 26}, 36, 2);
    c.fill(capsule({38, 16}, {46, 8}, 3), solid(hex(0x8D6E63)));
    c.sparkle({48, 8}, 8, hex(0xFFCA28));
  } else if (which == 1) {  // moving stone
    c.candy(box({28, 28}, 22, 18, 7), hex(0xA1887F), {20, 20}, 44, 2);
  } else {  // fruit
    c.candy(circle({20, 34}, 13), hex(0xC62828), {16, 30}, 24, 2);
    c.candy(circle({38, 36}, 13), hex(0xB71C1C), {34, 32}, 24, 2);
    c.fill(capsule({20, 22}, {32, 8}, 2), solid(hex(0x558B2F)));
    c.fill(capsule({38, 24}, {32, 8}, 2), solid(hex(0x558B2F)));
  }
  return c;
}

}  // namespace

void draw_map(Sheet& s) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(128, 128);
    RGBA base = k == 1 ? hex(0x3949AB, 0.55f) : hex(0x5C6BC0, 0.55f);
    c.fill(box({64, 64}, 64, 64), solid(base));
    c.fill(outline(box({64, 64}, 62, 62, 8), 2), solid(hex(0xFFFFFF, 0.12f)));
    s.add("map_cell_" + std::to_string(k) + ".png", std::move(c));
  }
  {
    Canvas c(80, 56);
    c.fill(polygon({{40, 52}, {6, 18}, {24, 18}, {24, 4}, {56, 4}, {56, 18}, {74, 18}}), solid(hex(0x76FF03)));
    c.fill(outline(polygon({{40, 52}, {6, 18}, {24, 18}, {24, 4}, {56, 4}, {56, 18}, {74, 18}}), 3), solid(hex(0x1B5E20)));
    s.add("map_exit.png", std::move(c));
  }
  {
    Canvas c(128, 128);
    c.candy(circle({64, 64}, 54), hex(0x6D4C41), {46, 44}, 110, 4);
    c.fill(ring({64, 64}, 40, 4), solid(hex(0x3E2723)));
    s.add("map_chocolate.png", std::move(c));
    Canvas t(64, 64);
    for (int k = 0; k < 3; ++k) t.fill(rotated(intersect(ring({32, 32}, 20, 8), box({44, 32}, 14, 30)), {32, 32}, k * 120.f), solid(hex(0xD7CCC8)));
    s.add("map_chocolate_twist.png", std::move(t));
  }
  {
    Canvas c(110, 90);
    c.candy(box({55, 34}, 50, 30, 12), hex(0x7E57C2), {40, 20}, 90, 3);
    c.candy(polygon({{25, 60}, {85, 60}, {70, 88}, {40, 88}}), hex(0x5E35B1), {50, 66}, 50, 3);
    s.add("map_canon.png", std::move(c));
  }
  s.add("map_bomb.png", icon_small(0));
  s.add("map_move_stone.png", icon_small(1));
  s.add("map_fruit12.png", icon_small(2));
  for (int q = 0; q < 4; ++q) {
    s.add("map_bar_outer_" + std::to_string(q) + ".png", outer_corner(q));
    s.add("map_bar_inner_" + std::to_string(q) + ".png", inner_corner(q));
    // Strips 0 and 2 are the same vertical picture, 1 and 3 the same horizontal one.
    s.add("map_bar_line_" + std::to_string(q) + ".png", edge(q % 2 == 0));
  }
  {
    Canvas v(16, 128), h(128, 16);
    v.candy(box({8, 64}, 6, 62, 5), hex(0x8D6E63), {6, 20}, 60, 2);
    h.candy(box({64, 8}, 62, 6, 5), hex(0x8D6E63), {20, 6}, 60, 2);
    s.add("map_bar_d0.png", std::move(v));
    s.add("map_bar_d1.png", std::move(h));
  }
  s.add("map_road_bar.png", road(0));
  s.add("map_road_angle.png", road(1));
  s.add("map_road_bar_c.png", road(2));
  s.add("map_road_bar_h.png", road(4));
  s.add("map_road_bar_v.png", road(3));
}

void draw_particle_frames(Sheet& s) {
  auto glow = [](RGBA col, int size) {
    Canvas c(size, size);
    float m = size / 2.f;
    // Fades to the same colour at zero alpha, so only the opacity changes towards the rim.
    c.fill(circle({m, m}, m), radial({m, m}, m, col, with_alpha(col, 0)));
    c.fill(circle({m, m}, m * 0.25f), radial({m, m}, m * 0.25f, hex(0xFFFFFF), with_alpha(col, 0.5f)));
    return c;
  };
  // Builds an irregular six-sided shard. The seed alone decides the outline, so a picture keeps
  // its shape between runs, and the callers pass different seeds to get different shards.
  auto chip = [](RGBA col, int seed, int size) {
    Canvas c(size, size);
    Lcg r{unsigned(seed)};
    std::vector<P> pts;
    for (int k = 0; k < 6; ++k) {
      // Corners are pi / 3 (about 1.05) apart and move by at most 0.3 each, so they keep their
      // order and the outline never crosses itself. The radius stays below half the size, inside
      // the canvas. The angle is drawn before the radius; swapping them changes every shard.
      float a = k * kPi / 3 + r.range(-0.3f, 0.3f), rad = size * r.range(0.3f, 0.46f);
      pts.push_back({size / 2.f + rad * std::cos(a), size / 2.f + rad * std::sin(a)});
    }
    c.candy(polygon(pts), col, {size * 0.35f, size * 0.3f}, size * 0.9f, 1.5f);
    return c;
  };
  s.add("particle_collect.png", glow(hex(0xFFEE58), 48));
  {
    Canvas c(48, 48);
    c.sparkle({24, 24}, 22, hex(0xFFFDE7));
    s.add("particle_star_light.png", std::move(c));
  }
  s.add("particle_jelly1.png", chip(hex(0x81D4FA, 0.8f), 1, 32));
  s.add("particle_jelly2.png", chip(hex(0x1E88E5, 0.8f), 2, 32));
  s.add("particle_lock1.png", chip(hex(0x90A4AE), 3, 28));
  s.add("particle_lock2.png", chip(hex(0xFFC107), 4, 28));
  s.add("particle_oil1.png", glow(hex(0x1A1726), 32));
  s.add("particle_oil2.png", chip(hex(0x2E2A40), 5, 28));
  s.add("particle_move_stone1.png", chip(hex(0xA1887F), 6, 32));
  s.add("particle_move_stone2.png", chip(hex(0x8D6E63), 7, 32));
  s.add("particle_chocolate1.png", chip(hex(0x5D4037), 8, 32));
  s.add("particle_stone_oil.png", chip(hex(0x37334A), 9, 32));
  for (int k = 1; k <= 5; ++k) s.add("particle_stone" + std::to_string(k) + ".png", chip(mix(hex(0xBDBDBD), hex(0x616161), (k - 1) / 4.f), 10 + k, 32));
  for (int c = 0; c < 8; ++c) s.add("particle_f" + std::to_string(c) + ".png", candy_picture(c, 32));
  s.add("particle_light_big.png", glow(hex(0xFFF9C4), 96));
  for (int c = 0; c < 8; ++c) {
    s.add("effect_egg" + std::to_string(c) + ".png", chip(lighten(candy_colour(c), 0.6f), 20 + c, 32));
    s.add("effect_luck" + std::to_string(c) + ".png", chip(mix(hex(0xFFE082), candy_colour(c), 0.4f), 30 + c, 32));
  }
  {
    Canvas c(32, 32);
    c.fill(circle({16, 16}, 15), radial({16, 16}, 15, hex(0xFFFFFF), hex(0xFFFFFF, 0)));
    c.fill(star({16, 16}, 15, 3, 4, 0), solid(hex(0xFFFFFF, 0.9f)));
    s.add("particle_yuanhua.png", std::move(c));
  }
}

}  // namespace gen
