// Pieces on the board: candies, specials, obstacles, overlays, goal icons and the small effects pictures.
#include <cmath>
#include <string>

#include "art.h"
#include "text.h"

namespace gen {

namespace {

// Draws the board pieces, obstacles, overlays, goal icons and effect pictures, and defines the
// candy colours and shapes that art_map.cpp also uses. draw_pieces is the entry point: it calls
// one helper per kind of picture, or paints simple ones in place, and adds each result to the
// Sheet under a file name. The helpers mostly start from a 128 x 128 cell and layer signed
// distance shapes on it from back to front, so moving a fill changes what is hidden. Variants such
// as hits, layers or levels come from small integers that steer colour and repeated marks.
constexpr float kPi = 3.14159265358979f;
// Middle of the 128 x 128 canvas made by cell(); pictures of other sizes work out their own
// centre.
constexpr P kMid{64, 64};

Canvas cell() { return Canvas(128, 128); }

// A shape enlarged by `by` pixels (rounds the corners of a polygon).
Sdf grow(Sdf s, float by) {
  return [s, by](float x, float y) { return s(x, y) - by; };
}

// Five bands, 12 pixels thick, centred at 20, 42, 64, 86 and 108. Growing the body by -4 shrinks
// it, so the stripes stop 4 pixels short of its edge and leave the border visible.
void stripes(Canvas& c, const Sdf& body, bool across) {
  for (int i = -2; i <= 2; ++i) {
    float off = 64 + i * 22.f;
    Sdf band = across ? box({64, off}, 70, 6) : box({off, 64}, 6, 70);
    c.fill(intersect(band, grow(body, -4)), solid({1, 1, 1, 0.9f}));
  }
}

// Base look for the lettering in this file; callers change single fields of the returned copy, so
// edits here reach badges, coins, eggs and goal icons alike.
TextStyle number_style(float px) {
  TextStyle s;
  s.px = px;
  s.top = hex(0xFFFFFF);
  s.bottom = hex(0xFFE9A8);
  s.edge = hex(0x4A2300);
  s.edge_width = 3;
  return s;
}

// A grey stone block with cracks; `hits` more cracks and darker for more hits.
Canvas stone_picture(int hits, bool oiled) {
  Canvas c = cell();
  Sdf body = regular(kMid, 58, 8, -22.5f);
  body = grow(body, -2);
  // Maps 1 to 5 hits onto 0 to 1, the full range between the light and the dark grey. Three hits
  // give the even mix.
  RGBA base = mix(hex(0xB8B2A8), hex(0x5C5650), (hits - 1) / 4.f);
  c.candy(body, base, {44, 40}, 110, 4);
  Lcg rnd(17u + unsigned(hits));
  for (int k = 0; k < hits; ++k) {
    // Steps of 2.4 radians, about 137 degrees, spread successive cracks around the block. Earlier
    // cracks keep their place when `hits` grows, so the pictures of one stone look like stages of
    // the same damage.
    float a = k * 2.4f + 0.5f;
    P a0{64 + 10 * std::cos(a), 64 + 10 * std::sin(a)};
    P a1{64 + 40 * std::cos(a + 0.3f), 64 + 40 * std::sin(a + 0.3f)};
    P a2{64 + 52 * std::cos(a - 0.1f), 64 + 52 * std::sin(a - 0.1f)};
    c.fill(unite(capsule(a0, a1, 2.2f), capsule(a1, a2, 1.8f)), solid(darken(base, 0.55f)));
  }
  // Pips tell the hits left at a glance.
  for (int k = 0; k < hits; ++k) {
    // Centres the row whatever its length: 3 hits give x = 48, 64 and 80, while 2 give 56 and 72.
    // Dividing by 2.f matters, as an integer division would push even counts off centre.
    float x = 64 + (k - (hits - 1) / 2.f) * 16;
    c.fill(circle({x, 104}, 5.5f), solid(hex(0xFFFFFF, 0.85f)));
  }
  if (oiled) {
    Sdf blob = unite(unite(ellipse({50, 44}, 34, 22), ellipse({78, 60}, 28, 30)), circle({58, 84}, 18));
    // Clipped to the stone so that the oil does not spill past its outline. It is painted after
    // the cracks and pips and therefore covers them where they meet.
    c.fill(intersect(blob, body), radial({50, 40}, 60, hex(0x3A3550, 0.95f), hex(0x0B0A14, 0.95f)));
    c.fill(ellipse({48, 40}, 10, 5), solid({1, 1, 1, 0.5f}));
  }
  return c;
}

// One quarter of a 2 x 2 cake; quadrant dx, dy (0 or 1) of the whole, `layers` tiers left.
Canvas cake_quarter(int qx, int qy, int layers) {
  // The entire cake is drawn first and one quarter cut from it, so rings, beads and shading
  // continue across the seams when the four quarters lie side by side.
  Canvas whole(256, 256);
  P m{128, 128};
  RGBA sponge = hex(0xE8B06A), cream = hex(0xFFF3E0), berry = hex(0xD81B60);
  whole.candy(circle(m, 118), sponge, {96, 80}, 220, 5);
  for (int t = 0; t < layers; ++t) {
    // Tiers sit at radius 100, 70 and 40 for `layers` up to 3. A fourth would get radius 10 and
    // disappear under the berry, which is painted last.
    float r = 100 - t * 30.f;
    whole.fill(ring(m, r, 10), solid(cream));
    for (int k = 0; k < 10; ++k) {
      // Adding `t` turns each tier by one radian, so the beads of neighbouring rings do not line
      // up.
      float a = k * 2 * kPi / 10 + t;
      whole.fill(circle({m.x + r * std::cos(a), m.y + r * std::sin(a)}, 7), solid(cream));
    }
  }
  whole.candy(circle(m, 16 + layers * 4.f), berry, {120, 118}, 40, 2);
  Canvas c = cell();
  // Shifts the cake left or up so that the wanted quarter falls on the cell: qx = 1, qy = 0 moves
  // it by -128 across and shows the upper right part.
  c.blit(whole, -qx * 128, -qy * 128);
  return c;
}

Canvas jelly_picture(int layers) {
  Canvas c = cell();
  // The colour goes from pale to deep blue and the alpha from 0.45 to 0.75 as the layers go from 1
  // to 5, so thicker jelly hides more of what lies under it.
  RGBA j = mix(hex(0x9FD8FF, 0.45f), hex(0x1565C0, 0.75f), (layers - 1) / 4.f);
  Sdf body = box(kMid, 60, 60, 18);
  c.fill(body, linear({0, 4}, {0, 124}, lighten(j, 0.3f), j));
  c.fill(outline(body, 4), solid(darken(with_alpha(j, 0.9f), 0.3f)));
  c.fill(ellipse({42, 26}, 22, 8), solid({1, 1, 1, 0.45f}));
  // One inner outline for each layer beyond the first, each 8 pixels further in. One layer draws
  // none; five draw half sizes 52, 44, 36 and 28.
  for (int k = 1; k < layers; ++k) c.fill(outline(box(kMid, 60 - k * 8.f, 60 - k * 8.f, 14), 2), solid({1, 1, 1, 0.35f}));
  return c;
}

Canvas lock_picture(int chains) {
  Canvas c = cell();
  RGBA steel = hex(0x90A4AE);
  for (int k = 0; k < chains; ++k) {
    // Only the first chain leans the other way, so two chains make a cross. A third would land
    // exactly on the second.
    float ang = k == 0 ? 45.f : -45.f;
    for (int l = -3; l <= 3; ++l) {
      Sdf link = outline(ellipse({64 + l * 17.f, 64}, 12, 7), 4);
      // Odd links are lighter than even ones to tell neighbours apart. The remainder of a negative
      // odd number is -1, which still counts as true, so the pattern holds on both sides of the
      // middle.
      c.fill(rotated(link, kMid, ang), solid(darken(steel, l % 2 ? 0.1f : 0.3f)));
    }
  }
  Sdf shackle = outline(capsule({64, 46}, {64, 52}, 14), 5);
  // Cuts the loop off at y = 60 to leave an open arch. The lock body starts at y = 54 and is
  // painted next, which hides the cut ends.
  c.fill(intersect(shackle, box({64, 40}, 30, 20)), solid(darken(steel, 0.2f)));
  c.candy(box({64, 72}, 22, 18, 5), hex(0xFFC107), {56, 62}, 40, 2);
  c.fill(circle({64, 70}, 4), solid(hex(0x5D4037)));
  c.fill(box({64, 78}, 2, 6), solid(hex(0x5D4037)));
  return c;
}

Canvas oil_picture(int level) {
  Canvas c = cell();
  // The puddles are united before filling so the translucent colour is laid down once; separate
  // fills would show darker patches where they overlap. Levels above 1 only add two more puddles.
  Sdf blob = unite(unite(circle({64, 68}, 40), circle({34, 50}, 18)), unite(circle({96, 52}, 16), circle({44, 98}, 14)));
  if (level > 1) blob = unite(blob, unite(circle({92, 96}, 18), circle({64, 28}, 16)));
  c.fill(blob, radial({52, 50}, 70, hex(0x4A4560, 0.92f), hex(0x0E0C18, 0.92f)));
  c.fill(ellipse({50, 50}, 14, 7), solid({1, 1, 1, 0.45f}));
  c.fill(circle({86, 80}, 4), solid({1, 1, 1, 0.35f}));
  return c;
}

// A cell held by wind: a pale bubble of air with gust lines curling through it.
Canvas wind_picture(bool broken) {
  Canvas c = cell();
  RGBA air = broken ? hex(0xCFD8DC, 0.55f) : hex(0xB3E5FC, 0.6f);
  c.fill(circle(kMid, 58), radial({48, 44}, 80, hex(0xFFFFFF, 0.7f), air));
  c.fill(outline(circle(kMid, 58), 4), solid(broken ? hex(0x90A4AE) : hex(0x29B6F6)));
  RGBA gust = broken ? hex(0x78909C) : hex(0x0288D1);
  // Three gusts: a straight stroke ending in a curl.
  const float ys[3] = {40, 64, 88}, len[3] = {60, 76, 52};
  for (int k = 0; k < 3; ++k) {
    float y = ys[k], x0 = 64 - len[k] / 2, x1 = 64 + len[k] / 2 - 10;
    c.fill(capsule({x0, y}, {x1, y}, 4), solid(gust));
    // The ring is centred 9 pixels above the stroke's end with radius 9, so its lowest point meets
    // the stroke. The second shape keeps only what lies right of x1, which leaves a half circle
    // bending up and back.
    Sdf curl = intersect(ring({x1, y - 9}, 9, 7), [x1](float x, float) { return x1 - x; });
    c.fill(curl, solid(gust));
  }
  if (broken) {
    c.fill(capsule({28, 100}, {100, 28}, 3), solid(hex(0x37474F, 0.8f)));
    c.fill(capsule({40, 24}, {58, 44}, 2), solid(hex(0x37474F, 0.6f)));
  }
  return c;
}

// A wrapped candy: a round body with twisted wrapper ends to the sides.
void wrapped(Canvas& c, RGBA col) {
  Sdf left = polygon({{34, 64}, {8, 40}, {14, 64}, {8, 88}});
  Sdf right = polygon({{94, 64}, {120, 40}, {114, 64}, {120, 88}});
  // The ends go first because their inner tips, at x = 34 and 94, must vanish under the body,
  // which spans 28 to 100.
  c.candy(unite(left, right), lighten(col, 0.2f), {20, 50}, 120, 3);
  Sdf body = circle(kMid, 36);
  c.candy(body, col, {52, 50}, 76, 3);
  // The bars are turned about the cell's middle as a group, so they stay parallel, and are then
  // clipped to the round body.
  for (int k = -1; k <= 1; ++k) c.fill(intersect(rotated(box({64 + k * 20.f, 64}, 4, 40), kMid, 30), body), solid({1, 1, 1, 0.7f}));
}

// The two wing-beat frames differ only in `t`, which moves the tail tips by 10 pixels and the top
// fin by 5. The rest stays fixed, so switching frames does not make the body jump.
Canvas fish_picture(int flap) {
  Canvas c = cell();
  RGBA body = hex(0x26C6DA), fin = hex(0xFF7043);
  float t = flap ? 10.f : -10.f;
  Sdf tail = polygon({{92, 64}, {122, 40 + t}, {114, 64}, {122, 88 + t}});
  c.candy(tail, fin, {104, 52}, 40, 3);
  c.candy(ellipse({58, 64}, 44, 30), body, {44, 52}, 80, 3);
  c.fill(polygon({{52, 36}, {74, 22 + t / 2}, {80, 40}}), solid(darken(fin, 0.1f)));
  c.fill(circle({32, 58}, 8), solid(hex(0xFFFFFF)));
  c.fill(circle({30, 58}, 4), solid(hex(0x102030)));
  for (int k = 0; k < 3; ++k) c.fill(outline(circle({60 + k * 12.f, 64}, 14), 2.5f), solid({1, 1, 1, 0.35f}));
  return c;
}

Canvas colour_bomb() {
  Canvas c = cell();
  Sdf ball = circle(kMid, 50);
  c.candy(ball, hex(0x4E342E), {48, 44}, 100, 3);
  // A fixed seed gives the same sprinkles on every call, so the board piece and the goal icons
  // built from it match. Adding or reordering draws from `rnd` changes all sprinkles that follow.
  Lcg rnd(5);
  for (int k = 0; k < 26; ++k) {
    float a = rnd.range(0, 2 * kPi), r = rnd.range(6, 44);
    P p{64 + r * std::cos(a), 64 + r * std::sin(a)};
    float ang = rnd.range(0, 180);
    c.fill(rotated(capsule({p.x - 5, p.y}, {p.x + 5, p.y}, 2.6f), p, ang), solid(candy_colour(k % 8)));
  }
  c.sparkle({94, 30}, 22, hex(0xFFFDE7));
  c.sparkle({30, 96}, 14, hex(0xFFFDE7));
  return c;
}

Canvas wheel_picture() {
  Canvas c = cell();
  RGBA rim = hex(0xF9A825);
  c.candy(ring(kMid, 50, 12), rim, {44, 40}, 110, 2);
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    c.fill(capsule(kMid, {64 + 46 * std::cos(a), 64 + 46 * std::sin(a)}, 4), solid(candy_colour(k)));
  }
  // Painted after the spokes, which all begin at the centre, to cover the place where they
  // overlap.
  c.candy(circle(kMid, 14), hex(0xE53935), {58, 58}, 30, 2);
  for (int k = 0; k < 8; ++k) {
    // The extra pi / 8 puts each stud halfway between two spokes.
    float a = k * kPi / 4 + kPi / 8;
    c.fill(circle({64 + 50 * std::cos(a), 64 + 50 * std::sin(a)}, 4), solid(hex(0xFFF8E1)));
  }
  return c;
}

Canvas egg_picture(int colour, bool lucky) {
  Canvas c = cell();
  // An oval from y = 12 to y = 120 whose upper half is narrower and tapers further towards the
  // top. Subtracting 1 makes the outline zero, and multiplying by 44 brings the value back to
  // roughly pixels, so border widths stay near their nominal size.
  Sdf egg = [](float x, float y) {
    float dy = (y - 66) / 54, k = dy < 0 ? 0.72f : 0.86f;
    float dx = (x - 64) / (44 * (k + (dy < 0 ? dy * 0.2f : 0)));
    return (std::sqrt(dx * dx + dy * dy) - 1) * 44;
  };
  RGBA shell = lucky ? hex(0xFFE082) : hex(0xFAF3E8);
  c.candy(egg, shell, {50, 40}, 100, 3);
  // Spots of the colour the egg hatches, in its own shape.
  const P spots[] = {{48, 52}, {80, 72}, {58, 94}};
  for (const P& p : spots) {
    Canvas mini = candy_picture(colour, 36);
    // Blit takes the upper left corner, so half of the 36 pixel picture is subtracted: the spot at
    // (48, 52) is placed at (30, 34).
    c.blit(mini, int(p.x - 18), int(p.y - 18));
  }
  if (lucky) {
    TextStyle s = number_style(40);
    s.top = hex(0xFFFFFF);
    s.bottom = hex(0x66BB6A);
    s.edge = hex(0x1B5E20);
    draw_text(c, s, "?", {64, 64});
    c.sparkle({96, 28}, 16, hex(0xFFFFFF));
  }
  return c;
}

// Wheels come first so that the block covers their upper parts. `bug` replaces the level strokes
// with the beetle, so the level then shows only in the rock colour.
Canvas move_stone_picture(int level, bool bug) {
  Canvas c = cell();
  RGBA rock = level == 2 ? hex(0x8D6E63) : hex(0xA1887F);
  c.fill(circle({36, 108}, 12), solid(hex(0x37474F)));
  c.fill(circle({92, 108}, 12), solid(hex(0x37474F)));
  c.candy(box({64, 64}, 52, 40, 16), rock, {44, 40}, 110, 4);
  if (bug) {
    // A green beetle sits on the stone.
    for (int k = -1; k <= 1; ++k) {
      c.fill(capsule({64, 60 + k * 12.f}, {30, 52 + k * 16.f}, 2.5f), solid(hex(0x1B1B1B)));
      c.fill(capsule({64, 60 + k * 12.f}, {98, 52 + k * 16.f}, 2.5f), solid(hex(0x1B1B1B)));
    }
    c.candy(ellipse({64, 64}, 26, 32), hex(0x43A047), {56, 50}, 50, 3);
    c.fill(box({64, 66}, 1.5f, 30), solid(hex(0x1B5E20)));
    c.candy(circle({64, 30}, 12), hex(0x212121), {60, 26}, 20, 2);
    c.fill(circle({58, 28}, 3), solid(hex(0xFFFFFF)));
    c.fill(circle({70, 28}, 3), solid(hex(0xFFFFFF)));
  } else {
    for (int k = 0; k < level; ++k) c.fill(capsule({40.f + k * 24, 50}, {52.f + k * 24, 78}, 3), solid(darken(rock, 0.4f)));
  }
  return c;
}

// 12 draws cherries; any other value falls through to the acorn.
Canvas goods_picture(int kind) {
  Canvas c = cell();
  if (kind == 12) {
    // Cherries.
    c.fill(capsule({46, 78}, {70, 24}, 3), solid(hex(0x558B2F)));
    c.fill(capsule({84, 82}, {70, 24}, 3), solid(hex(0x558B2F)));
    c.candy(ellipse({80, 30}, 18, 9), hex(0x7CB342), {76, 26}, 30, 2);
    c.candy(circle({44, 86}, 26), hex(0xC62828), {36, 76}, 50, 3);
    c.candy(circle({86, 90}, 26), hex(0xB71C1C), {78, 80}, 50, 3);
  } else {
    // An acorn.
    c.candy(ellipse({64, 78}, 36, 40), hex(0xC77C3E), {52, 66}, 80, 3);
    c.candy(ellipse({64, 44}, 44, 22), hex(0x6D4C41), {52, 36}, 80, 3);
    for (int k = -2; k <= 2; ++k) c.fill(capsule({64 + k * 14.f, 30}, {64 + k * 16.f, 58}, 1.5f), solid(hex(0x4E342E)));
    c.fill(capsule({64, 24}, {72, 10}, 4), solid(hex(0x4E342E)));
  }
  return c;
}

Canvas number_badge(const std::string& text, RGBA col, int w, int h) {
  Canvas c(w, h);
  // The 2 pixel margin matches the one of the box, so the radius is half its shorter side: 48 x 48
  // gives a circle and 56 x 40 a pill with round ends.
  float r = std::min(w, h) / 2.f - 2;
  c.candy(box({w / 2.f, h / 2.f}, w / 2.f - 2, h / 2.f - 2, r), col, {w * 0.4f, h * 0.3f}, float(w), 2);
  TextStyle s = number_style(h * 0.62f);
  draw_text(c, fit(s, text, w - 8.f, h - 8.f), text, {w / 2.f, h / 2.f});
  return c;
}

Canvas clock_plus(bool moves) {
  Canvas c(72, 56);
  RGBA col = moves ? hex(0x43A047) : hex(0x1E88E5);
  c.candy(box({36, 28}, 34, 26, 14), col, {26, 16}, 72, 2);
  if (moves) {
    c.fill(ellipse({18, 30}, 6, 9), solid(hex(0xFFFFFF)));
    c.fill(ellipse({24, 18}, 4, 6), solid(hex(0xFFFFFF, 0.8f)));
  } else {
    c.fill(ring({18, 28}, 9, 3), solid(hex(0xFFFFFF)));
    c.fill(capsule({18, 28}, {18, 22}, 1.5f), solid(hex(0xFFFFFF)));
    c.fill(capsule({18, 28}, {22, 30}, 1.5f), solid(hex(0xFFFFFF)));
  }
  draw_text(c, number_style(26), "+5", {46, 28});
  return c;
}

// An empty `b` gives the first piece alone at full size. Otherwise both are scaled to 84 pixels
// and set diagonally, the second overlapping the first, with a plus badge on top in the upper
// right.
Canvas target_icon(const std::string& a, const std::string& b) {
  // Goal icons for the special pieces and their combinations: the pieces side by side.
  auto piece = [](const std::string& k) {
    Canvas p = cell();
    if (k == "line") {
      Sdf body = box(kMid, 44, 30, 24);
      p.candy(body, candy_colour(0), {48, 44}, 90, 3);
      for (int i = -2; i <= 2; ++i) p.fill(intersect(box({64.f + i * 16, 64}, 4, 40), body), solid({1, 1, 1, 0.9f}));
    } else if (k == "bomb") {
      wrapped(p, candy_colour(2));
    } else {
      // Also the result for names other than \"line\" and \"bomb\", so a misspelt name yields a
      // colour bomb and no error.
      p = colour_bomb();
    }
    return p;
  };
  Canvas c = cell();
  if (b.empty()) {
    c.blit(piece(a), 0, 0);
    return c;
  }
  c.blit(resized(piece(a), 84, 84), 4, 6);
  c.blit(resized(piece(b), 84, 84), 40, 40);
  c.fill(circle({106, 22}, 16), solid(hex(0xFFFFFF, 0.95f)));
  TextStyle s = number_style(26);
  s.top = s.bottom = hex(0xE53935);
  s.edge = hex(0xFFFFFF);
  s.edge_width = 1;
  draw_text(c, s, "+", {106, 22});
  return c;
}

}  // namespace

RGBA candy_colour(int c) {
  static const std::uint32_t k[8] = {0xE53935, 0xFDD835, 0x1E88E5, 0x43A047, 0x8E24AA, 0xFB8C00, 0x00ACC1, 0xF06292};
  // The double remainder accepts negative indices as well: -1 becomes 7 and 8 becomes 0.
  // candy_shape wraps the same way, which keeps colour and shape paired.
  return hex(k[((c % 8) + 8) % 8]);
}

// Polygons are made a little smaller and then grown, which rounds their corners: the diamond's
// 0.92 r plus 0.08 r reaches exactly r. The triangle and the heart are centred slightly below `m`
// to sit better in the square.
Sdf candy_shape(int c, P m, float r) {
  switch (((c % 8) + 8) % 8) {
    case 0: return circle(m, r * 0.9f);                                     // red ball
    case 1: return grow(star(m, r, r * 0.5f, 5), r * 0.06f);              // yellow star
    case 2: return grow(regular(m, r * 0.92f, 4, -90), r * 0.08f);        // blue diamond
    case 3: return box(m, r * 0.8f, r * 0.8f, r * 0.28f);                  // green square
    case 4: return grow(regular({m.x, m.y + r * 0.12f}, r * 0.92f, 3, -90), r * 0.08f);  // purple triangle
    case 5: return grow(regular(m, r * 0.86f, 6, 0), r * 0.06f);          // orange hexagon
    case 6: return heart({m.x, m.y + r * 0.06f}, r * 1.9f);                // cyan heart
    default: {                                                              // pink flower
      Sdf f = circle(m, r * 0.42f);
      for (int k = 0; k < 5; ++k) {
        float a = -kPi / 2 + k * 2 * kPi / 5;
        // Five petals around the middle, the first pointing up. Each reaches 0.52 r + 0.38 r = 0.9
        // r, the same as the radius of the red ball.
        f = unite(f, circle({m.x + r * 0.52f * std::cos(a), m.y + r * 0.52f * std::sin(a)}, r * 0.38f));
      }
      return f;
    }
  }
}

// Spikes are painted before the body so that their inner ends are hidden. Kind 3 is opaque, while
// the others keep an alpha of 0.9.
Canvas germ_picture(int k) {
  Canvas c(90, 90);
  RGBA g = k == 3 ? hex(0x8BC34A) : (k == 1 ? hex(0x66BB6A, 0.9f) : hex(0x26A69A, 0.9f));
  for (int s = 0; s < 8; ++s) {
    float a = s * kPi / 4;
    c.fill(capsule({45, 45}, {45 + 40 * std::cos(a), 45 + 40 * std::sin(a)}, 4), solid(darken(g, 0.2f)));
    c.fill(circle({45 + 40 * std::cos(a), 45 + 40 * std::sin(a)}, 6), solid(darken(g, 0.2f)));
  }
  c.candy(circle({45, 45}, 28), g, {36, 36}, 50, 2);
  c.fill(circle({36, 40}, 6), solid(hex(0xFFFFFF)));
  c.fill(circle({54, 40}, 6), solid(hex(0xFFFFFF)));
  c.fill(circle({37, 41}, 3), solid(hex(0x212121)));
  c.fill(circle({55, 41}, 3), solid(hex(0x212121)));
  // The box keeps only the lower part of the ring, from y = 53 down, which turns the circle into a
  // smile.
  c.fill(intersect(ring({45, 50}, 10, 3), box({45, 58}, 12, 5)), solid(hex(0x1B5E20)));
  return c;
}

Canvas candy_picture(int c, int size) {
  Canvas p(size, size);
  float r = size * 0.45f;
  P m{size / 2.f, size / 2.f};
  // The border is a fortieth of the size but at least 1.5 pixels, so below 60 pixels it stops
  // shrinking: a 32 pixel particle gets 1.5 instead of 0.8. The light sits up and left of the
  // middle.
  p.candy(candy_shape(c, m, r), candy_colour(c), {m.x - r * 0.35f, m.y - r * 0.4f}, r * 2, std::max(1.5f, size / 40.f));
  return p;
}

// Adds the pictures one after another; each block builds its own canvas and moves it into the
// sheet, so the canvas must not be used after the add.
void draw_pieces(Sheet& s) {
  for (int c = 0; c < 8; ++c) s.add("f" + std::to_string(c) + ".png", candy_picture(c));
  s.add("f12.png", goods_picture(12));
  s.add("f13.png", goods_picture(13));

  for (int across = 1; across >= 0; --across) {
    Canvas c = cell();
    Sdf body = box(kMid, 50, 50, 22);
    c.candy(body, hex(0xEC407A), {44, 40}, 110, 3);
    stripes(c, body, across == 1);
    // Arrow tips show the direction of the blast.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      // The tips reach 62 pixels from the centre, 12 beyond the body's edge at 50, and point left
      // and right for a row, up and down for a column.
      Sdf tip = across ? polygon({{64 + sgn * 62.f, 64}, {64 + sgn * 48.f, 52}, {64 + sgn * 48.f, 76}})
                       : polygon({{64, 64 + sgn * 62.f}, {52, 64 + sgn * 48.f}, {76, 64 + sgn * 48.f}});
      c.fill(tip, solid(hex(0xFFFFFF)));
    }
    s.add(across ? "row_tool.png" : "col_tool.png", std::move(c));
  }
  {
    Canvas c = cell();
    wrapped(c, hex(0x7E57C2));
    s.add("target_bomb.png", std::move(c));
  }
  s.add("bird0.png", fish_picture(0));
  s.add("bird1.png", fish_picture(1));
  s.add("same.png", colour_bomb());
  s.add("wheel.png", wheel_picture());
  for (int c = 0; c < 8; ++c) {
    s.add("egg" + std::to_string(c) + ".png", egg_picture(c, false));
    s.add("luck" + std::to_string(c) + ".png", egg_picture(c, true));
  }
  for (int h = 1; h <= 5; ++h) s.add("stone" + std::to_string(h) + ".png", stone_picture(h, false));
  s.add("stone_oil.png", stone_picture(2, true));
  const char* quarters[4] = {"cake_left_bottom", "cake_left_top", "cake_right_top", "cake_right_bottom"};
  // Matches the order of the names above, with y running down: \"cake_left_bottom\" is qx = 0, qy
  // = 1.
  const int qx[4] = {0, 0, 1, 1}, qy[4] = {1, 0, 0, 1};
  for (int q = 0; q < 4; ++q)
    for (int n = 1; n <= 3; ++n) s.add(std::string(quarters[q]) + std::to_string(n) + ".png", cake_quarter(qx[q], qy[q], n));
  s.add("move_stone1.png", move_stone_picture(1, false));
  s.add("move_stone2.png", move_stone_picture(2, false));
  s.add("move_stone_bug.png", move_stone_picture(1, true));
  s.add("batch_back_128.png", cell());
  s.add("add5seconds.png", clock_plus(false));
  s.add("add5moves.png", clock_plus(true));
  // Covers 0 to 30, and the last counts, 3 and below, turn red as a warning.
  for (int n = 0; n <= 30; ++n) s.add("num" + std::to_string(n) + ".png", number_badge(std::to_string(n), n <= 3 ? hex(0xE53935) : hex(0x6D4C41), 48, 48));
  {
    Canvas c(64, 64);
    c.fill(ring({32, 32}, 26, 6), solid(hex(0x263238)));
    // Narrower than the dark ring beneath it, so 1.5 pixels of dark remain on either side.
    c.fill(ring({32, 32}, 26, 3), solid(hex(0xFFCA28)));
    s.add("bomb_timer_frame.png", std::move(c));
  }
  for (int k = 0; k < 4; ++k) {
    Canvas c(128, 32);
    // Brightness climbs through 0.5, 0.65, 0.8 and 0.95 while the beam thickens, so the four
    // frames played in order look like a line charging up.
    float glow = 0.5f + 0.15f * k;
    c.fill(box({64, 16}, 62, 10 + k * 1.5f, 10), linear({0, 2}, {0, 30}, hex(0xFFF59D, 0.2f), hex(0xFFF59D, glow)));
    c.fill(box({64, 16}, 60, 3 + k * 0.5f, 3), solid(hex(0xFFFFFF, 0.95f)));
    s.add("symbol_line" + std::to_string(k) + ".png", std::move(c));
  }
  for (int k = 1; k <= 2; ++k) {
    Canvas c(64, 64);
    // Frame 2 halves the width but not the height, as if the coin were turning, and leaves out the
    // sign that faces the viewer in frame 1.
    float squash = k == 1 ? 28 : 14;
    c.candy(ellipse({32, 32}, squash, 28), hex(0xFFC107), {26, 22}, 56, 2.5f);
    if (k == 1) {
      TextStyle t = number_style(30);
      t.top = t.bottom = hex(0xFFF8E1);
      t.edge = hex(0xE65100);
      t.edge_width = 1.5f;
      draw_text(c, t, "$", {32, 32});
    }
    s.add("coin" + std::to_string(k) + ".png", std::move(c));
  }
  {
    Canvas c = cell();
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      float y = 64 + sgn * 18.f;
      c.fill(capsule({30, y}, {90, y}, 8), solid(hex(0xFFFFFF)));
      // The upper arrow, at y = 46, points right and the lower one, at y = 82, points left.
      P tip = sgn < 0 ? P{108, y} : P{20, y};
      float back = sgn < 0 ? 86 : 42;
      c.fill(polygon({tip, {back, y - 20}, {back, y + 20}}), solid(hex(0xFFFFFF)));
    }
    s.add("change.png", std::move(c));
  }
  for (int k = 1; k <= 5; ++k) s.add("jelly" + std::to_string(k) + ".png", jelly_picture(k));
  s.add("oil1.png", oil_picture(1));
  s.add("oil2.png", oil_picture(2));
  s.add("lock1.png", lock_picture(1));
  s.add("lock2.png", lock_picture(2));
  s.add("wind.png", wind_picture(false));
  s.add("wind_broken.png", wind_picture(true));
  {
    Canvas c = cell();
    c.fill(ring(kMid, 58, 8), solid(hex(0xFFFFFF, 0.9f)));
    for (int k = 0; k < 12; ++k) {
      float a = k * kPi / 6;
      c.fill(circle({64 + 58 * std::cos(a), 64 + 58 * std::sin(a)}, 5), solid(hex(0xFFD54F)));
    }
    s.add("pie_frame.png", std::move(c));
  }
  {
    Canvas c = cell();
    c.fill(outline(box(kMid, 58, 58, 18), 8), solid(hex(0xFFEB3B)));
    // Follows the same outline as the yellow one with less width, which leaves yellow on both
    // sides of a white core.
    c.fill(outline(box(kMid, 58, 58, 18), 3), solid(hex(0xFFFFFF)));
    s.add("selected_frame.png", std::move(c));
  }

  // Goal icons.
  {
    Canvas c = cell();
    c.candy(star(kMid, 58, 26, 5), hex(0xFFCA28), {50, 44}, 110, 3);
    draw_text(c, number_style(28), "S", {64, 70});
    s.add("target_score.png", std::move(c));
  }
  s.add("target_line.png", target_icon("line", ""));
  s.add("target_same.png", target_icon("same", ""));
  s.add("target_line_line.png", target_icon("line", "line"));
  s.add("target_bomb_bomb.png", target_icon("bomb", "bomb"));
  s.add("target_bomb_line.png", target_icon("bomb", "line"));
  s.add("target_same_same.png", target_icon("same", "same"));
  s.add("target_same_line.png", target_icon("same", "line"));
  s.add("target_same_bomb.png", target_icon("same", "bomb"));
  for (int n : {10, 20}) {
    // The number sits on a stone with 1 hit for 10 and 3 hits for 20, so the icons also differ in
    // shade and cracks.
    Canvas c = stone_picture(n == 10 ? 1 : 3, false);
    Canvas b = number_badge(std::to_string(n), hex(0x5D4037), 56, 40);
    c.blit(b, 70, 84);
    s.add("target_stone_" + std::to_string(n) + ".png", std::move(c));
  }
  {
    Canvas c = cell();
    Sdf bar = box(kMid, 54, 54, 10);
    c.candy(bar, hex(0x5D4037), {44, 40}, 120, 3);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) c.fill(outline(box({30.f + i * 34, 30.f + j * 34}, 14, 14, 4), 3), solid(hex(0x3E2723)));
    s.add("chocolate1.png", std::move(c));
  }

  // Effects.
  {
    Canvas c = cell();
    // Fades from solid white to orange at zero alpha, so the blast has no hard rim.
    c.fill(circle(kMid, 60), radial(kMid, 60, hex(0xFFFFFF, 1), hex(0xFF6F00, 0)));
    c.fill(star(kMid, 62, 20, 8, 0), solid(hex(0xFFE082, 0.8f)));
    s.add("effect_bomb_timer_exp.png", std::move(c));
  }
  for (int k = 0; k < 4; ++k) {
    Canvas c(64, 128);
    for (int j = 0; j < 3; ++j) {
      // Three arrows 36 pixels apart rise 12 pixels per frame. Frame 0 has them at y = 110, 74 and
      // 38; in frame 3 the last one reaches 108, wraps to 0 and starts again at 110, while the
      // others stand at 74 and 38.
      float y = 110 - ((j * 36 + k * 12) % 108);
      c.fill(polygon({{32, y - 22}, {8, y + 6}, {56, y + 6}}), solid(hex(0xFFFFFF, 0.4f + 0.2f * j)));
    }
    s.add("movie_same_arrow" + std::to_string(k) + ".png", std::move(c));
  }
}

}  // namespace gen
