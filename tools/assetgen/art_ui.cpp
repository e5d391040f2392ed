// Menus, buttons, panels, pages, boosters, the tutorial and the level map pictures.
#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "art.h"
#include "text.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The outline grows with the text: edge_width is a tenth of px plus 1, so 30-pixel text gets 4.
// The style is returned by value, so a caller may change single fields afterwards, as the help and
// coin icons do.
TextStyle label_style(float px) {
  TextStyle s;
  s.px = px;
  s.top = hex(0xFFFFFF);
  s.bottom = hex(0xFFF1C1);
  s.edge = hex(0x3E2723, 0.9f);
  s.edge_width = px / 10 + 1;
  return s;
}

// Icons drawn in white on a button or badge, centred on `m`, `r` the half size.
void icon(Canvas& c, const std::string& name, P m, float r, RGBA col = hex(0xFFFFFF)) {
  // F paints in the caller's colour. Parts that must stand out from it, such as the door, the
  // gift's ribbon and the coin, bypass F with colours of their own. A name that matches no branch
  // draws nothing and raises no error.
  auto F = [&](const Sdf& s) { c.fill(s, solid(col)); };
  if (name == "play" || name == "next") {
    // grow_poly adds a fixed 3 pixels around the triangle, whatever r is, so the icon looks
    // rounder and relatively larger on a small button.
    F(grow_poly({{m.x - r * 0.45f, m.y - r * 0.6f}, {m.x + r * 0.65f, m.y}, {m.x - r * 0.45f, m.y + r * 0.6f}}));
  } else if (name == "pause") {
    F(box({m.x - r * 0.3f, m.y}, r * 0.16f, r * 0.6f, 3));
    F(box({m.x + r * 0.3f, m.y}, r * 0.16f, r * 0.6f, 3));
  } else if (name == "close") {
    F(capsule({m.x - r * 0.5f, m.y - r * 0.5f}, {m.x + r * 0.5f, m.y + r * 0.5f}, r * 0.14f));
    F(capsule({m.x - r * 0.5f, m.y + r * 0.5f}, {m.x + r * 0.5f, m.y - r * 0.5f}, r * 0.14f));
  } else if (name == "home") {
    F(polygon({{m.x, m.y - r * 0.7f}, {m.x + r * 0.7f, m.y}, {m.x - r * 0.7f, m.y}}));
    F(box({m.x, m.y + r * 0.3f}, r * 0.48f, r * 0.36f));
    c.fill(box({m.x, m.y + r * 0.42f}, r * 0.14f, r * 0.24f), solid(hex(0x000000, 0.35f)));
  } else if (name == "retry") {
    // The arrow's arc is one ring drawn twice, cut by half-planes: this pass keeps the part right
    // of a slightly tilted line, the next keeps the upper half. Together they leave the lower left
    // open.
    F(intersect(ring(m, r * 0.5f, r * 0.2f), [m](float x, float y) { return -((x - m.x) + (y - m.y) * 0.2f) - 2; }));
    F(intersect(ring(m, r * 0.5f, r * 0.2f), [m](float, float y) { return (y - m.y) - 1; }));
    F(polygon({{m.x + r * 0.2f, m.y - r * 0.85f}, {m.x + r * 0.2f, m.y - r * 0.15f}, {m.x + r * 0.75f, m.y - r * 0.5f}}));
  } else if (name == "music" || name == "music_off") {
    F(circle({m.x - r * 0.3f, m.y + r * 0.4f}, r * 0.22f));
    F(circle({m.x + r * 0.4f, m.y + r * 0.3f}, r * 0.22f));
    F(box({m.x - r * 0.12f, m.y - r * 0.1f}, r * 0.07f, r * 0.5f));
    F(box({m.x + r * 0.58f, m.y - r * 0.2f}, r * 0.07f, r * 0.5f));
    F(polygon({{m.x - r * 0.19f, m.y - r * 0.6f}, {m.x + r * 0.65f, m.y - r * 0.75f}, {m.x + r * 0.65f, m.y - r * 0.5f}, {m.x - r * 0.19f, m.y - r * 0.35f}}));
  } else if (name == "sound" || name == "sound_off") {
    F(polygon({{m.x - r * 0.6f, m.y - r * 0.22f}, {m.x - r * 0.3f, m.y - r * 0.22f}, {m.x + r * 0.05f, m.y - r * 0.6f},
               {m.x + r * 0.05f, m.y + r * 0.6f}, {m.x - r * 0.3f, m.y + r * 0.22f}, {m.x - r * 0.6f, m.y + r * 0.22f}}));
    // The waves are rings of radius 0.5r and 0.72r, clipped by a box that starts 0.08r right of
    // the centre, so their halves behind the speaker disappear. With "sound_off" the speaker
    // stands alone and gets the strike at the end.
    if (name == "sound")
      for (int k = 1; k <= 2; ++k)
        F(intersect(ring({m.x + r * 0.05f, m.y}, r * (0.28f + 0.22f * k), r * 0.1f), box({m.x + r * 0.7f, m.y}, r * 0.62f, r)));
  } else if (name == "star") {
    F(star(m, r * 0.75f, r * 0.32f, 5));
  } else if (name == "trophy") {
    // The box reaches 0.31r above the centre and cuts the top off the circle, which leaves a bowl.
    // The next box, from 0.6r to 0.3r above the centre, covers that cut with a straight rim.
    F(intersect(circle({m.x, m.y - r * 0.25f}, r * 0.5f), box({m.x, m.y}, r, r * 0.3f + r * 0.01f)));
    F(box({m.x, m.y - r * 0.45f}, r * 0.5f, r * 0.15f));
    F(box({m.x, m.y + r * 0.25f}, r * 0.1f, r * 0.25f));
    F(box({m.x, m.y + r * 0.58f}, r * 0.4f, r * 0.1f, 2));
    F(outline(circle({m.x - r * 0.5f, m.y - r * 0.3f}, r * 0.18f), r * 0.08f));
    F(outline(circle({m.x + r * 0.5f, m.y - r * 0.3f}, r * 0.18f), r * 0.08f));
  } else if (name == "gear") {
    // The teeth are an eight-pointed star whose tips at 0.75r are blunted by a circle of 0.72r.
    // The hole is subtracted after the union, so whatever is already on the canvas shows through
    // it.
    F(subtract(unite(circle(m, r * 0.5f), intersect(star(m, r * 0.75f, r * 0.55f, 8, 0), circle(m, r * 0.72f))), circle(m, r * 0.2f)));
  } else if (name == "cart") {
    F(polygon({{m.x - r * 0.7f, m.y - r * 0.5f}, {m.x + r * 0.7f, m.y - r * 0.4f}, {m.x + r * 0.5f, m.y + r * 0.25f}, {m.x - r * 0.45f, m.y + r * 0.25f}}));
    F(circle({m.x - r * 0.3f, m.y + r * 0.55f}, r * 0.14f));
    F(circle({m.x + r * 0.35f, m.y + r * 0.55f}, r * 0.14f));
  } else if (name == "plus") {
    F(box(m, r * 0.6f, r * 0.16f, 3));
    F(box(m, r * 0.16f, r * 0.6f, 3));
  } else if (name == "heart") {
    F(heart(m, r * 1.4f));
  } else if (name == "film") {
    F(box({m.x - r * 0.12f, m.y}, r * 0.5f, r * 0.4f, 4));
    F(polygon({{m.x + r * 0.35f, m.y}, {m.x + r * 0.75f, m.y - r * 0.35f}, {m.x + r * 0.75f, m.y + r * 0.35f}}));
  } else if (name == "mail") {
    F(subtract(box(m, r * 0.65f, r * 0.45f, 3), polygon({{m.x - r * 0.55f, m.y - r * 0.45f}, {m.x + r * 0.55f, m.y - r * 0.45f}, {m.x, m.y + r * 0.05f}})));
  } else if (name == "help") {
    // An edge alpha of 0 hides the outline, and equal top and bottom colours make the glyph flat,
    // so a letter matches the drawn icons. The "f" further down works the same way.
    TextStyle s = label_style(r * 1.5f);
    s.edge.a = 0;
    s.top = s.bottom = col;
    draw_text(c, s, "?", m);
  } else if (name == "coin") {
    // The coin keeps its own gold and ignores col, because candy derives its highlight and rim
    // from the base colour given here.
    c.candy(circle(m, r * 0.6f), hex(0xFFC107), {m.x - r * 0.2f, m.y - r * 0.25f}, r, 2);
    TextStyle s = label_style(r * 0.8f);
    s.edge = hex(0xE65100);
    s.edge_width = 1;
    draw_text(c, s, "$", m);
  } else if (name == "facebook") {
    TextStyle s = label_style(r * 1.4f);
    s.edge.a = 0;
    s.top = s.bottom = col;
    draw_text(c, s, "f", m);
  } else if (name == "bars") {
    // Subtracting the half height from a fixed base line makes the bars stand level. With r = 10
    // the half heights are 3.5, 6.5 and 9.5, and all three bars end 6 pixels below the centre.
    for (int k = 0; k < 3; ++k) F(box({m.x + (k - 1) * r * 0.45f, m.y + r * 0.6f - r * (0.35f + 0.3f * k)}, r * 0.16f, r * (0.35f + 0.3f * k)));
  } else if (name == "gift") {
    F(box({m.x, m.y + r * 0.15f}, r * 0.6f, r * 0.45f, 3));
    c.fill(box({m.x, m.y + r * 0.15f}, r * 0.1f, r * 0.45f), solid(hex(0xE53935)));
    F(ellipse({m.x - r * 0.25f, m.y - r * 0.45f}, r * 0.25f, r * 0.15f));
    F(ellipse({m.x + r * 0.25f, m.y - r * 0.45f}, r * 0.25f, r * 0.15f));
  } else if (name == "lock") {
    // The shackle is an outlined capsule, a closed loop that reaches 0.22r below the centre. The
    // body starts 0.13r above the centre and hides the loop's lower end.
    F(outline(capsule({m.x, m.y - r * 0.3f}, {m.x, m.y - r * 0.1f}, r * 0.32f), r * 0.12f));
    F(box({m.x, m.y + r * 0.25f}, r * 0.5f, r * 0.38f, 4));
  } else if (name == "check") {
    F(capsule({m.x - r * 0.5f, m.y}, {m.x - r * 0.1f, m.y + r * 0.4f}, r * 0.13f));
    F(capsule({m.x - r * 0.1f, m.y + r * 0.4f}, {m.x + r * 0.6f, m.y - r * 0.45f}, r * 0.13f));
  } else if (name == "left") {
    F(grow_poly({{m.x + r * 0.45f, m.y - r * 0.6f}, {m.x - r * 0.55f, m.y}, {m.x + r * 0.45f, m.y + r * 0.6f}}));
  }
  // The strike comes after the whole icon so that it lies on top, and it stays red whatever col
  // is.
  if (name == "music_off" || name == "sound_off") {
    c.fill(capsule({m.x - r * 0.7f, m.y - r * 0.7f}, {m.x + r * 0.7f, m.y + r * 0.7f}, r * 0.12f), solid(hex(0xD32F2F)));
  }
}

}  // namespace


// Paints from back to front: dark base, face, rim, shine, then the label. The label takes four
// forms: "PLAY" is text, "@close" an icon, "@facebook|LOG IN" an icon with text beside it, and an
// empty string leaves the button blank.
Canvas button_picture(const std::string& label, RGBA colour, int w, int h) {
  Canvas c(w, h);
  float r = std::min(w, h) / 2.f;
  // The face is shorter than the base and sits higher, which gives the button its thickness. At h
  // = 80 the face runs from 3 to 73 and the base from 5 to 79, so 6 pixels of base show below.
  Sdf body = box({w / 2.f, h / 2.f - 2}, w / 2.f - 3, h / 2.f - 5, std::min(r - 3, 22.f));
  c.fill(box({w / 2.f, h / 2.f + 2}, w / 2.f - 3, h / 2.f - 3, std::min(r - 3, 22.f)), solid(darken(colour, 0.5f)));
  c.fill(body, linear({0, 0}, {0, float(h)}, lighten(colour, 0.35f), darken(colour, 0.1f)));
  c.fill(outline(body, 3), solid(darken(colour, 0.45f)));
  // The shine is intersected with the face, so its ends cannot spill over the rounded corners.
  c.fill(intersect(box({w / 2.f, h * 0.28f}, w / 2.f - 10, h * 0.14f, 10), body), solid({1, 1, 1, 0.3f}));
  std::string text = label, ic;
  if (!label.empty() && label[0] == '@') {
    auto bar = label.find('|');
    // For "@facebook|LOG IN" the bar is at index 9: the icon name is the 8 characters from index
    // 1, and the text starts at index 10. Without a bar the whole rest is the icon name and the
    // text is empty.
    ic = label.substr(1, bar == std::string::npos ? std::string::npos : bar - 1);
    text = bar == std::string::npos ? "" : label.substr(bar + 1);
  }
  if (!ic.empty() && text.empty()) {
    icon(c, ic, {w / 2.f, h / 2.f - 2}, r * 0.8f);
  } else if (!ic.empty()) {
    // The icon sits in a square at the left end and the text is centred in what remains. At 220 by
    // 70 the icon reaches from about 12 to 62, while the text is centred at 138 with a width limit
    // of 142, so it starts no further left than 67.
    icon(c, ic, {h * 0.5f + 2, h / 2.f - 2}, h * 0.36f);
    draw_text(c, fit(label_style(h * 0.45f), text, w - h - 8.f, h * 0.5f), text, {(w + h * 0.8f) / 2.f, h / 2.f - 2});
  } else if (!text.empty()) {
    draw_text(c, fit(label_style(h * 0.48f), text, w - 20.f, h * 0.5f), text, {w / 2.f, h / 2.f - 2});
  }
  return c;
}

Canvas panel_picture(int w, int h, RGBA colour) {
  Canvas c(w, h);
  // The edge lies 4 pixels inside the canvas because the 6-pixel outline below is centred on it
  // and needs 3 of them. The shadow, 3 lower, ends 1 pixel above the bottom.
  Sdf body = box({w / 2.f, h / 2.f}, w / 2.f - 4, h / 2.f - 4, 28);
  c.fill(box({w / 2.f, h / 2.f + 3}, w / 2.f - 4, h / 2.f - 4, 28), solid(hex(0x000000, 0.35f)));
  c.fill(body, linear({0, 0}, {0, float(h)}, lighten(colour, 0.25f), colour));
  c.fill(outline(body, 6), solid(darken(colour, 0.5f)));
  c.fill(outline(box({w / 2.f, h / 2.f}, w / 2.f - 14, h / 2.f - 14, 20), 2), solid({1, 1, 1, 0.5f}));
  // The seed depends on the size alone, so a panel of the same size gets the same sprinkles on
  // every run, and its colour does not move them.
  Lcg rnd(unsigned(w * 31 + h));
  for (int k = 0; k < 14; ++k) {
    // Braces evaluate from left to right, so x is drawn before y; with parentheses the order would
    // be open and the pattern could differ between compilers. The margin of 24 less a sprinkle's
    // reach of 7.5 leaves 16.5, which clears the inner line along the sides, as that ends 15 from
    // the border.
    P p{rnd.range(24, w - 24.f), rnd.range(24, h - 24.f)};
    c.fill(rotated(capsule({p.x - 5, p.y}, {p.x + 5, p.y}, 2.5f), p, rnd.range(0, 180)), solid(with_alpha(candy_colour(k), 0.25f)));
  }
  return c;
}

// The corner radius equals half the shorter side of the body, so a square badge becomes a disc (64
// by 64 gives radius 30) and a wide one a pill. A leading "@" makes all the rest an icon name;
// unlike on a button, a "|" is not split off.
Canvas badge_picture(const std::string& text, RGBA colour, int w, int h) {
  Canvas c(w, h);
  Sdf body = box({w / 2.f, h / 2.f}, w / 2.f - 2, h / 2.f - 2, std::min(w, h) / 2.f - 2);
  c.candy(body, colour, {w * 0.35f, h * 0.3f}, float(std::max(w, h)), 2.5f);
  if (!text.empty() && text[0] == '@') icon(c, text.substr(1), {w / 2.f, h / 2.f}, std::min(w, h) * 0.42f);
  else if (!text.empty()) draw_text(c, fit(label_style(h * 0.55f), text, w - 10.f, h * 0.6f), text, {w / 2.f, h / 2.f});
  return c;
}

namespace {

// Every kind shares the purple disc, and the branch puts its symbol on top. An unknown kind gives
// the bare disc, so a new name in draw_ui_frames also needs a branch here.
Canvas booster(const std::string& kind) {
  Canvas c(128, 128);
  c.candy(circle({64, 64}, 58), hex(0x7E57C2), {46, 40}, 110, 3);
  RGBA wood = hex(0xA1887F), metal = hex(0xB0BEC5);
  if (kind == "hammer") {
    // Handle and head turn by the same angle about the same pivot, so they stay joined; change
    // both together. The head comes second and covers the handle's upper end.
    c.fill(rotated(box({64, 74}, 7, 36, 3), {64, 64}, 40), solid(wood));
    c.candy(rotated(box({64, 40}, 28, 14, 4), {64, 64}, 40), metal, {50, 34}, 50, 2);
  } else if (kind == "exchange") {
    c.blit(candy_picture(0, 48), 20, 24);
    c.blit(candy_picture(2, 48), 60, 56);
    c.fill(capsule({44, 92}, {84, 92}, 4), solid(hex(0xFFFFFF)));
    c.fill(capsule({44, 36}, {84, 36}, 4), solid(hex(0xFFFFFF)));
  } else if (kind == "reset") {
    icon(c, "retry", {64, 64}, 48);
  } else if (kind == "cross") {
    c.fill(box({64, 64}, 46, 10, 5), solid(hex(0xFFF59D)));
    c.fill(box({64, 64}, 10, 46, 5), solid(hex(0xFFF59D)));
    c.sparkle({64, 64}, 22, hex(0xFFFFFF));
  } else if (kind == "same") {
    // The ball is drawn at full size in a canvas of its own and then reduced, so rim, gloss and
    // dots shrink together. 96 pixels placed at 16 are centred in 128.
    c.blit(resized([] {
             Canvas t(128, 128);
             t.candy(circle({64, 64}, 50), hex(0x4E342E), {48, 44}, 100, 3);
             for (int k = 0; k < 8; ++k) {
               float a = k * kPi / 4;
               t.fill(circle({64 + 30 * std::cos(a), 64 + 30 * std::sin(a)}, 7), solid(candy_colour(k)));
             }
             return t;
           }(), 96, 96), 16, 16);
  } else if (kind == "lock") {
    icon(c, "lock", {64, 64}, 44);
  }
  return c;
}

// Slots light up from the left, and the middle one sits 6 pixels higher. The loop fixes the number
// of slots, so a lit above 3 looks like 3 and a negative one like 0.
Canvas star_slots(int lit) {
  Canvas c(120, 44);
  for (int k = 0; k < 3; ++k) {
    P m{20 + k * 40.f, k == 1 ? 18.f : 24.f};
    if (k < lit) c.candy(star(m, 18, 8, 5), hex(0xFFCA28), {m.x - 5, m.y - 6}, 30, 2);
    else c.fill(star(m, 18, 8, 5), solid(hex(0x5D4037, 0.6f)));
  }
  return c;
}

// A level button of the level page: a tile that fits the page's grid (columns 98 apart, rows 120) with
// room at its centre for the level number, the page's label at (38, 52) from the lower-left corner, and
// three star slots under it (lit ones for the stars got), or a lock on a grey tile for a closed level.
constexpr int kLevelTileWidth = 76;
// At 76 by 104 the tiles leave 22 units between columns and 16 between rows of that grid.
constexpr int kLevelTileHeight = 104;

// A locked tile returns before the stars, so lit has no effect on it. The centre works out at (38,
// 52), and as 52 is half of 104, the plate meets the label whether height is counted from the top
// or the bottom.
Canvas level_tile(int lit, bool locked) {
  const float w = kLevelTileWidth, h = kLevelTileHeight;
  Canvas c(kLevelTileWidth, kLevelTileHeight);
  Sdf body = box({w / 2, h / 2}, w / 2 - 2, h / 2 - 2, 14);
  c.fill(box({w / 2, h / 2 + 2}, w / 2 - 2, h / 2 - 2, 14), solid(hex(0x000000, 0.3f)));
  c.candy(body, locked ? hex(0x90A4AE) : hex(0xF48FB1), {w * 0.35f, h * 0.25f}, h, 2.5f);
  // The number's plate, centred where the label goes.
  c.fill(circle({w / 2, h / 2}, 22), solid(locked ? hex(0xFFFFFF, 0.25f) : hex(0xAD1457, 0.75f)));
  if (locked) {
    icon(c, "lock", {w / 2, h / 2}, 22);
    return c;
  }
  // The stars just fit: 22 apart with radius 10 they keep 2 pixels between them, and the middle
  // one's tip at 84 - 10 = 74 touches the plate's lower edge at 52 + 22 = 74.
  for (int k = 0; k < 3; ++k) {
    P m{16 + k * 22.f, k == 1 ? 84.f : 88.f};
    if (k < lit) c.candy(star(m, 10, 4.5f, 5), hex(0xFFCA28), {m.x - 3, m.y - 3}, 18, 1.5f);
    else c.fill(star(m, 10, 4.5f, 5), solid(hex(0x5D4037, 0.55f)));
  }
  return c;
}

// A round group picture of `size` pixels (drawn on a 160-unit grid).
Canvas group_button(int d, int size = 160) {
  // The tint repeats after four groups and the candies after eight. d counts from 0 and must not
  // be negative, since it indexes this table; the picture shows d + 1.
  static const std::uint32_t tint[4] = {0xEC407A, 0x42A5F5, 0x66BB6A, 0xFFA726};
  const float f = size / 160.f;
  Canvas c(size, size);
  c.candy(circle({80 * f, 80 * f}, 74 * f), hex(tint[d % 4]), {56 * f, 50 * f}, 150 * f, 4 * f);
  // Pieces are 48 units wide but 34 apart, so each covers 14 units of the one before, and the
  // middle one sits 20 higher. At size 400 the factor is 2.5 and a piece is 120 pixels.
  const int piece = static_cast<int>(48 * f);
  for (int k = 0; k < 3; ++k)
    c.blit(candy_picture((d * 3 + k) % 8, piece), static_cast<int>((28 + k * 34 - 8) * f),
           static_cast<int>((56 + (k == 1 ? -14 : 6)) * f));
  TextStyle s = label_style(30 * f);
  draw_text(c, s, std::to_string(d + 1), {80 * f, 124 * f});
  return c;
}

Canvas arrow_button(bool left, bool pressed) {
  Canvas c(72, 72);
  RGBA col = pressed ? hex(0xF57F17) : hex(0xFFB300);
  c.candy(circle({36, 36}, 32), col, {26, 22}, 60, 3);
  icon(c, left ? "left" : "play", {36, 36}, 26);
  return c;
}

// The notched tails are drawn first and the plate over their inner ends. At a width of 300 the
// left tail ends at 36 and the plate starts at 30, so no gap shows; keep that overlap when
// changing either.
Canvas title_banner(const std::string& text, RGBA col, int w, int h) {
  Canvas c(w, h);
  c.fill(polygon({{0, h * 0.3f}, {w * 0.12f, h * 0.3f}, {w * 0.12f, h * 0.95f}, {0, h * 0.95f}, {w * 0.05f, h * 0.62f}}), solid(darken(col, 0.35f)));
  c.fill(polygon({{float(w), h * 0.3f}, {w * 0.88f, h * 0.3f}, {w * 0.88f, h * 0.95f}, {float(w), h * 0.95f}, {w * 0.95f, h * 0.62f}}), solid(darken(col, 0.35f)));
  c.candy(box({w / 2.f, h * 0.45f}, w * 0.4f, h * 0.4f, 10), col, {w * 0.4f, h * 0.2f}, float(w), 3);
  draw_text(c, fit(label_style(h * 0.5f), text, w * 0.75f, h * 0.55f), text, {w / 2.f, h * 0.45f});
  return c;
}

// Parts are layered from back to front: the pointing finger, the palm that hides its lower end,
// the folded fingers, then the cuff.
Canvas hand() {
  Canvas c(96, 112);
  RGBA skin = hex(0xFFE0B2);
  c.candy(capsule({40, 16}, {40, 60}, 11), skin, {36, 14}, 40, 2.5f);
  c.candy(box({52, 78}, 32, 28, 16), skin, {40, 66}, 70, 2.5f);
  // The folded fingers are 12 apart with radius 8, so each one overlaps the last by 4 pixels and
  // its rim draws the line between them.
  for (int k = 0; k < 3; ++k) c.candy(capsule({56.f + k * 12, 54}, {56.f + k * 12, 64}, 8), skin, {54.f + k * 12, 52}, 20, 2);
  c.fill(box({52, 104}, 26, 6, 3), solid(hex(0x1E88E5)));
  return c;
}

}  // namespace

// Canvases that take several calls are built in small blocks and moved into the sheet. They must
// not be drawn on after the add, so finish a picture before handing it over.
void draw_ui_frames(Sheet& s) {
  for (int d = 0; d < 4; ++d) s.add("group_b" + std::to_string(d) + ".png", group_button(d));
  s.add("group_lock.png", badge_picture("@lock", hex(0x546E7A), 64, 64));
  s.add("group_aa1.png", badge_picture("@play", hex(0x43A047), 80, 80));
  s.add("group_aa2.png", badge_picture("@lock", hex(0x78909C), 80, 80));
  s.add("group_end.png", title_banner("MORE SOON", hex(0x8D6E63), 220, 80));
  s.add("level_backward1.png", arrow_button(true, false));
  s.add("level_backward2.png", arrow_button(true, true));
  s.add("level_foreward1.png", arrow_button(false, false));
  s.add("level_foreward2.png", arrow_button(false, true));
  s.add("level_back.png", badge_picture("@home", hex(0x29B6F6), 84, 84));
  s.add("level_locked.png", level_tile(0, true));
  for (int k = 0; k <= 3; ++k) {
    s.add("level_star" + std::to_string(k) + ".png", level_tile(k, false));
    // The map's level button: its number stands at the centre (23, 26), the stars got below it.
    Canvas m(46, 52);
    // The star strip is drawn after the badge because they overlap: the badge ends at 44 and the
    // strip covers 36 to 52, the canvas's last row.
    m.blit(badge_picture("", hex(0xFF7043), 44, 40), 1, 4);
    m.blit(resized(star_slots(k), 46, 16), 0, 36);
    s.add("map_star" + std::to_string(k) + ".png", std::move(m));
  }
  {
    Canvas a(20, 20), b(20, 20);
    a.candy(circle({10, 10}, 8), hex(0xFFFFFF), {8, 7}, 16, 1.5f);
    b.fill(circle({10, 10}, 7), solid(hex(0xFFFFFF, 0.45f)));
    s.add("level_dot1.png", std::move(a));
    s.add("level_dot2.png", std::move(b));
  }
  for (int n = 1; n <= 30; ++n) {
    s.add("level_title" + std::to_string(n) + ".png", title_banner("GROUP " + std::to_string(n), hex(0xEC407A), 300, 76));
    // The chooser's group picture: 400 units, its lock badge centred at (200, 200).
    s.add("button_group" + std::to_string(n) + ".png", group_button(n - 1, 400));
  }
  s.add("button_group_lock.png", badge_picture("@lock", hex(0x78909C), 160, 160));
  s.add("level_title_back.png", title_banner("", hex(0xAB47BC), 320, 80));
  // The chooser's star count: stars got at x 72 and stars possible at x 142, 25 below the top.
  s.add("level_star_back.png", badge_picture("/", hex(0x5D4037), 214, 64));
  // This repeats the arguments of level_title1.png, so a change to the look of the titles has to
  // be made in both places.
  s.add("title_group1.png", title_banner("GROUP 1", hex(0xEC407A), 300, 76));
  s.add("map_lock.png", badge_picture("@lock", hex(0x78909C), 64, 64));
  {
    Canvas cur(80, 96), fb(80, 96);
    // Both pins share one shape and differ in colour, picked by comparing addresses. Disc and
    // point are united before candy, so the rim follows the joined outline instead of crossing the
    // pin.
    for (Canvas* c : {&cur, &fb}) {
      RGBA col = c == &cur ? hex(0xE53935) : hex(0x3B5998);
      c->candy(unite(circle({40, 36}, 30), polygon({{16, 52}, {64, 52}, {40, 92}})), col, {30, 24}, 60, 3);
      c->fill(circle({40, 36}, 14), solid(hex(0xFFFFFF)));
    }
    // The letter has to follow the loop, since it lies on the white disc drawn there; it takes the
    // pin's own blue to look cut out.
    icon(fb, "facebook", {40, 36}, 14, hex(0x3B5998));
    s.add("stage_map_current.png", std::move(cur));
    s.add("stage_map_current_facebook.png", std::move(fb));
  }
  // In the pairs from here on, the frame ending in 2 is the same picture in a darker shade, so
  // label and size must stay equal within a pair.
  s.add("button_play1.png", button_picture("PLAY", hex(0x43A047), 220, 80));
  s.add("button_play2.png", button_picture("PLAY", hex(0x2E7D32), 220, 80));
  s.add("button_close1.png", badge_picture("@close", hex(0xE53935), 64, 64));
  s.add("button_close2.png", badge_picture("@close", hex(0xB71C1C), 64, 64));
  s.add("button_facebook1.png", button_picture("@facebook|LOG IN", hex(0x3B5998), 220, 70));
  s.add("button_facebook2.png", button_picture("@facebook|LOG IN", hex(0x2D4373), 220, 70));
  s.add("t_unlock.png", badge_picture("@lock", hex(0x8D6E63), 48, 48));
  s.add("t_free.png", badge_picture("FREE", hex(0x43A047), 72, 36));
  s.add("select_coin.png", badge_picture("@coin", hex(0xFFB300), 40, 40));
  s.add("t_select_check.png", badge_picture("@check", hex(0x43A047), 44, 44));
  {
    Canvas f(96, 96);
    f.blit(resized(candy_picture(3, 128), 96, 96), 0, 0);
    s.add("help_fruit2.png", std::move(f));
    Canvas a(64, 64);
    // The points leave room for the 3 pixels grow_poly adds: the tip at 60 ends near 63 on a
    // canvas of 64.
    a.fill(grow_poly({{32, 60}, {6, 28}, {20, 28}, {20, 4}, {44, 4}, {44, 28}, {58, 28}}), solid(hex(0xFFEB3B)));
    s.add("help_arrow1.png", std::move(a));
  }
  for (const char* k : {"hammer", "exchange", "reset", "cross", "same", "lock"}) s.add(std::string("magic_") + k + ".png", booster(k));
  {
    Canvas f(140, 140);
    // The stroke lies half on each side of the edge: 4 pixels outward from 6 leaves 2 free at the
    // border. The middle stays transparent.
    f.fill(outline(box({70, 70}, 64, 64, 24), 8), solid(hex(0xFFCA28)));
    s.add("magic_frame_one.png", std::move(f));
  }
  s.add("select_frame_number.png", badge_picture("", hex(0xE53935), 40, 40));
  s.add("down_magic_add.png", badge_picture("@plus", hex(0x43A047), 40, 40));
  {
    Canvas t(160, 100);
    t.candy(box({80, 50}, 76, 44, 20), hex(0xFFF8E1, 0.9f), {60, 30}, 140, 3);
    s.add("target_back_right.png", std::move(t));
    Canvas st(64, 64);
    st.candy(star({32, 34}, 30, 13, 5), hex(0xFFCA28), {26, 24}, 50, 2.5f);
    s.add("pic_star.png", std::move(st));
    Canvas l(256, 256);
    // Twelve rays stand 30 degrees apart, each about 14 degrees wide. Their straight ends lie just
    // over 129 from the centre, beyond the 128 where the paint has faded to nothing, so no cut
    // edge shows.
    for (int k = 0; k < 12; ++k) {
      float a = k * kPi / 6;
      l.fill(polygon({{128, 128}, {128 + 130 * std::cos(a - 0.12f), 128 + 130 * std::sin(a - 0.12f)}, {128 + 130 * std::cos(a + 0.12f), 128 + 130 * std::sin(a + 0.12f)}}),
             radial({128, 128}, 128, hex(0xFFF59D, 0.8f), hex(0xFFF59D, 0)));
    }
    s.add("movie_light.png", std::move(l));
    Canvas big(256, 256);
    big.fill(circle({128, 128}, 128), radial({128, 128}, 128, hex(0xFFFDE7, 0.9f), hex(0xFFF59D, 0)));
    s.add("light_big.png", std::move(big));
    Canvas cb(96, 96);
    icon(cb, "coin", {48, 48}, 70);
    s.add("coin_big.png", std::move(cb));
  }
  {
    Canvas f(300, 220);
    // Two strokes follow the same edge, 10 wide in white and then 4 in pink, which leaves 3 pixels
    // of white on either side of the pink.
    f.fill(outline(box({150, 110}, 144, 104, 20), 10), solid(hex(0xFFFFFF)));
    f.fill(outline(box({150, 110}, 144, 104, 20), 4), solid(hex(0xEC407A)));
    s.add("help_page_frame.png", std::move(f));
  }
  s.add("help_hand.png", hand());
  for (int n = 1; n <= 30; ++n) {
    // Tutorial pictures the level files name: a small board scene with a hand.
    Canvas p(280, 200);
    p.fill(box({140, 100}, 136, 96, 16), solid(hex(0x3949AB, 0.8f)));
    // n shifts the candies so that neighbouring pictures differ. For n = 1 the outer rows are 1 2
    // 3 4 0 and the middle row 0 1 2 0 1. With cycles of 5 and 3 the boards repeat after 15, so
    // help_16 looks like help_1.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) p.blit(candy_picture((r * 5 + c + n) % (r == 1 ? 3 : 5), 48), 18 + c * 50, 26 + r * 52);
    p.blit(resized(hand(), 60, 70), 150, 110);
    s.add("help_" + std::to_string(n) + ".png", std::move(p));
  }
}

// The road's centre across a map picture at height y of that picture (960 high; the same road on each).
float road_x(float y) { return 240 + 150 * std::sin(y / 960 * 3 * kPi); }

// Places the levels along the same road_x curve that draw_stage_maps paints, so the two must
// change together or the buttons leave the road.
void write_stage_map_positions(const std::string& root) {
  // The map stacks the five pictures; the positions text is in map units narrowed by the map's widening.
  constexpr int kLevels = 52;          // the levels of stage list "001"
  constexpr float kWiden = 1.5575f;    // the map's factor from the text's units
  constexpr float kDrop = 10;          // the map lowers each position by this after widening
  constexpr float kFirst = 70, kLast = 960 * 5 - 90;
  // The road sampled finely; then, for the widest gap that still fits every level, each level at the first
  // sample whose button (at most kButton square) clears the previous level's button by that gap.
  constexpr float kButton = 64 * 1.2f;  // the lock frame at the map's button scale: the largest frame
  std::vector<P> path;
  // y runs on through all five pictures, while fmod gives the height within one picture. road_x is
  // 240 at both 0 and 960, so the road meets itself where two pictures join.
  for (float y = kFirst; y <= kLast; y += 0.5f) path.push_back({road_x(std::fmod(y, 960.f)), y});
  // Walks the road once and keeps a sample as soon as it clears the last kept one on either axis,
  // which is enough for two upright squares not to overlap. A wider gap therefore gives fewer
  // points.
  auto place = [&](float gap) {
    std::vector<P> out{path.front()};
    for (const P& p : path) {
      const P& last = out.back();
      if (std::abs(p.x - last.x) >= kButton + gap || std::abs(p.y - last.y) >= kButton + gap) out.push_back(p);
    }
    return out;
  };
  // The gap grows in whole units while all levels still fit. At gap 0 a step takes at most 77
  // units of height, so the 4640 units of road give at least 61 points. The reads of at[i] below
  // rely on that, so kLevels must not outgrow it.
  float gap = 0;
  while (place(gap + 1).size() >= std::size_t(kLevels)) gap += 1;
  const std::vector<P> at = place(gap);
  std::string lines;
  for (int i = 0; i < kLevels; ++i) {
    const P p = at[std::size_t(i)];
    char line[64];
    // Undoes what the map does: it widens and then lowers, so the drop is added before dividing.
    // The first button, at about (335.16, 70), becomes "215.19,51.36".
    std::snprintf(line, sizeof line, "%.2f,%.2f\n", p.x / kWiden, (p.y + kDrop) / kWiden);
    lines += line;
  }
  write_text(root + "/pic_stage_map/stage_map_positions", "[position]\n" + lines + "[position]\n");
}

// Layers each picture as ground, blobs, then road, so the road is not hidden. The ground box spans
// the whole canvas and reaches full coverage even at the border pixels.
void draw_stage_maps(Sheet& s) {
  static const std::uint32_t ground[5] = {0x81C784, 0xFFCC80, 0x90CAF9, 0xCE93D8, 0xF48FB1};
  for (int m = 1; m <= 5; ++m) {
    Canvas c(480, 960);
    RGBA g = hex(ground[m - 1]);
    c.fill(box({240, 480}, 240, 480), linear({0, 0}, {0, 960}, lighten(g, 0.3f), darken(g, 0.1f)));
    // A fixed seed per picture gives the same blobs on every run; adding or reordering the rnd
    // calls below moves all later ones.
    Lcg rnd(unsigned(m * 97));
    for (int k = 0; k < 26; ++k) {
      P p{rnd.range(20, 460), rnd.range(20, 940)};
      float r = rnd.range(14, 40);
      c.candy(circle(p, r), darken(g, 0.25f), {p.x - r * 0.3f, p.y - r * 0.3f}, r * 2, 2);
    }
    // The winding road the level buttons sit on.
    for (int k = 0; k < 40; ++k) {
      // Forty straight pieces of 24 cover the 960 exactly. Each starts where the last one ended,
      // and the round ends of the capsules close the bends.
      float y0 = k * 24.f, y1 = y0 + 24;
      c.fill(capsule({road_x(y0), y0}, {road_x(y1), y1}, 26), solid(hex(0xFFF8E1, 0.9f)));
    }
    s.add("stagemap_" + std::to_string(m) + ".jpg", std::move(c));
  }
}

}  // namespace gen
