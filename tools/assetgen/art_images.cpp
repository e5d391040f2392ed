// Picture files loaded by path: backgrounds, containers, panels, the booster bar, the slot machine.
#include <cmath>
#include <string>

#include "art.h"
#include "text.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A sky-to-meadow candy landscape of any size; `hue` picks the palette.
Canvas landscape(int w, int h, std::uint32_t top, std::uint32_t bottom, unsigned seed) {
  Canvas c(w, h);
  c.fill(box({w / 2.f, h / 2.f}, w / 2.f + 1, h / 2.f + 1), linear({0, 0}, {0, float(h)}, hex(top), hex(bottom)));
  Lcg rnd(seed);
  // Soft clouds high up, candy hills low down, sprinkles everywhere.
  for (int k = 0; k < 6; ++k) {
    P p{rnd.range(0, float(w)), rnd.range(h * 0.05f, h * 0.35f)};
    float r = rnd.range(30, 60);
    Sdf cloud = unite(unite(circle(p, r), circle({p.x + r, p.y + 8}, r * 0.7f)), circle({p.x - r, p.y + 10}, r * 0.6f));
    c.fill(cloud, solid(hex(0xFFFFFF, 0.35f)));
  }
  for (int k = 0; k < 3; ++k) {
    float y = h * (0.72f + 0.1f * k);
    RGBA hill = mix(hex(bottom), hex(0xFFFFFF), 0.25f - 0.08f * k);
    c.fill([=](float x, float yy) { return (y + 30 * std::sin(x / w * (2 + k) * kPi + k)) - yy; }, solid(hill));
  }
  for (int k = 0; k < 70; ++k) {
    P p{rnd.range(0, float(w)), rnd.range(0, float(h))};
    c.fill(rotated(capsule({p.x - 5, p.y}, {p.x + 5, p.y}, 2.5f), p, rnd.range(0, 180)), solid(with_alpha(candy_colour(k), 0.35f)));
  }
  return c;
}

Canvas filled(int w, int h, RGBA col) {
  Canvas c(w, h);
  c.fill(box({w / 2.f, h / 2.f}, w / 2.f + 1, h / 2.f + 1), solid(col));
  return c;
}

Canvas prize(const std::string& kind, int n) {
  // 64 px: eight of them sit 110 px from the wheel's centre, 45 degrees apart, without touching.
  Canvas c(64, 64);
  static const std::uint32_t tint[5] = {0xEF5350, 0x42A5F5, 0x66BB6A, 0xFFCA28, 0xAB47BC};
  RGBA col = hex(tint[n % 5]);
  if (kind == "c") {
    static const int coins[10] = {2, 4, 8, 10, 30, 50, 80, 100, 150, 200};  // what each coin prize grants
    c.blit(badge_picture(n % 2 ? "@coin" : "@gift", col, 58, 58), 3, 3);
    TextStyle s;
    s.px = 14;
    s.edge = hex(0x000000, 0.8f);
    s.edge_width = 2;
    draw_text(c, s, "x" + std::to_string(coins[(n - 1) % 10]), {41, 51});
  } else if (kind == "h") {
    c.blit(badge_picture("@heart", col, 58, 58), 3, 3);
  } else if (kind == "d") {
    c.blit(badge_picture("@star", col, 58, 58), 3, 3);
  } else {
    c.candy(circle({32, 32}, 29), col, {23, 21}, 58, 3);
    for (int k = 0; k < 8; ++k) {
      float a = k * kPi / 4;
      c.fill(circle({32 + 23 * std::cos(a), 32 + 23 * std::sin(a)}, 3), solid(hex(0xFFFFFF)));
    }
  }
  return c;
}

// The pre-level booster panel, 660 x 900: everything on it is placed in these pixels counted from the
// bottom left (the level number at (378, 692), the goals on a band at y 572, the play button at (328, 446),
// the four boosters at y 291 from x 157 to 496 in steps of 113 with their badges at y 228, the close
// button at (585, 741), the social button at (336, 73)).
Canvas select_panel() {
  constexpr int kW = 660, kH = 900;
  Canvas c = panel_picture(kW, kH, hex(0xFFE0B2));
  auto row = [](float y) { return float(kH) - y; };  // from the bottom to the canvas's rows
  TextStyle title;
  title.px = 40;
  title.top = hex(0xFFFFFF);
  title.bottom = hex(0xF8BBD0);
  title.edge = hex(0x880E4F);
  title.edge_width = 3;
  draw_text(c, title, "LEVEL", {290, row(692)});
  c.fill(box({kW / 2.f, row(580)}, 250, 70, 22), solid(hex(0xFFFFFF, 0.55f)));
  TextStyle caption = title;
  caption.px = 22;
  caption.edge_width = 2;
  draw_text(c, caption, "CHOOSE YOUR BOOSTERS", {kW / 2.f, row(372)});
  c.fill(box({326.5f, row(270)}, 240, 80, 24), solid(hex(0xFFFFFF, 0.45f)));
  for (float x : {157.f, 270.f, 383.f, 496.f}) c.fill(circle({x, row(291)}, 46), solid(hex(0xFFF3E0, 0.9f)));
  return c;
}

}  // namespace

void write_images(const std::string& root) {
  auto out = [&](const std::string& name, const Canvas& c) { write_png(root + "/" + name, c); };
  // Plain containers: transparent, the size their users lay out in.
  out("pic/pic_480_480.png", Canvas(480, 480));
  out("pic/pic_128.png", Canvas(128, 128));
  out("pic/pic_480_800.png", Canvas(480, 800));
  out("pic/white_rect.png", filled(256, 256, hex(0xFFFFFF)));
  {
    Canvas c(128, 128);
    c.fill(box({64, 64}, 60, 60, 14), radial({64, 64}, 90, hex(0xFFFFFF, 0.95f), hex(0xFFF59D, 0.2f)));
    out("pic/white_rect_light.png", c);
  }
  out("pic/pic_black.png", filled(16, 16, hex(0x000000)));
  out("tex/black_tex.png", filled(16, 16, hex(0x000000, 0.72f)));
  out("pic/ad_icon.png", badge_picture("AD", hex(0xFF7043), 84, 84));
  {
    Canvas c(64, 64);
    c.candy(circle({32, 32}, 28), hex(0xFFC107), {24, 22}, 50, 2.5f);
    TextStyle s;
    s.px = 30;
    s.top = s.bottom = hex(0xFFF8E1);
    s.edge = hex(0xE65100);
    s.edge_width = 1.5f;
    draw_text(c, s, "$", {32, 32});
    out("pic/icon_coin.png", c);
  }
  {
    Canvas c(32, 32);
    c.fill(circle({16, 16}, 16), radial({16, 16}, 16, hex(0xFFFFFF), hex(0xFFAB40, 0)));
    out("pic/particle_explode1.png", c);
  }

  // Backgrounds: the home page and the game at the screen size; the group page tall enough that every button
  // slot (the highest at y 880 in the picture) lies on it.
  out("background/back_homepage.jpg", landscape(480, 800, 0xF8BBD0, 0x9575CD, 1));
  out("background/back_game.jpg", landscape(480, 800, 0x80DEEA, 0x5C6BC0, 2));
  for (int n = 1; n <= 5; ++n) out("background/back_game" + std::to_string(n) + ".jpg", landscape(480, 800, 0x80DEEA, 0x5C6BC0 + n * 0x0A0A00, 2 + n));
  {
    Canvas g = landscape(480, 960, 0xB3E5FC, 0x81C784, 3);
    // Stepping stones under the group buttons (picture coordinates, y up from the bottom).
    const P slots[4] = {{388, 190}, {75, 370}, {378, 535}, {370, 880}};
    for (const P& s : slots) {
      P m{s.x, 960 - s.y + 40};
      g.candy(ellipse(m, 90, 26), hex(0xFFE0B2), {m.x - 30, m.y - 10}, 160, 3);
    }
    for (int k = 0; k < 3; ++k) {
      P a{slots[k].x, 960 - slots[k].y}, b{slots[k + 1].x, 960 - slots[k + 1].y};
      for (int d = 1; d < 8; ++d) g.fill(circle({a.x + (b.x - a.x) * d / 8, a.y + (b.y - a.y) * d / 8}, 7), solid(hex(0xFFFFFF, 0.8f)));
    }
    out("background/back_group.jpg", g);
  }
  out("background/back_level.jpg", landscape(480, 800, 0xFFE0B2, 0xF06292, 4));
  out("pic_background/background_loading.jpg", landscape(480, 800, 0xFFCCBC, 0xBA68C8, 5));
  out("pic_background/background_game1.png", landscape(480, 800, 0x80DEEA, 0x5C6BC0, 6));

  {
    Canvas r(140, 140);
    r.fill(ring({70, 70}, 60, 14), solid(hex(0xFFCA28)));
    r.fill(ring({70, 70}, 60, 6), solid(hex(0xFFF59D)));
    out("csb_ui1/pic_ui1/panel_up_bar.png", r);
  }
  out("magicnew/magic_new_killbug1.png", badge_picture("@close", hex(0x43A047), 100, 100));
  out("magicnew/magic_new_clearbomber1.png", badge_picture("@star", hex(0x5E35B1), 100, 100));
  out("magicnew/magic_new_clearred1.png", badge_picture("@heart", hex(0xE53935), 100, 100));
  out("panel/panel_target.png", panel_picture(480, 256, hex(0xF8BBD0)));
  out("panel/panel_select.png", select_panel());
  out("panel/panel_help.png", panel_picture(579, 281, hex(0xE1BEE7)));
  for (const char* b : {"hammer", "cross", "same", "reset", "exchange"}) {
    Canvas p = panel_picture(400, 240, hex(0xE1BEE7));
    out(std::string("panel/panel_magic_help_") + b + ".png", p);
    out(std::string("csb_ui1/pic/buytool_") + b + ".png", badge_picture("@star", hex(0x7E57C2), 120, 120));
  }
  out("csb_ui1/pic/buytool_.png", badge_picture("@star", hex(0x7E57C2), 120, 120));
  out("panel/target_wenhao.png", badge_picture("@help", hex(0x29B6F6), 64, 64));
  for (int n = 1; n <= 10; ++n) out("tiger/tiger_c_" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png", prize("c", n));
  for (int n = 1; n <= 5; ++n) {
    out("tiger/tiger_h_0" + std::to_string(n) + ".png", prize("h", n));
    out("tiger/tiger_d_0" + std::to_string(n) + ".png", prize("d", n));
  }
  for (int n = 1; n <= 3; ++n) out("tiger/tiger_a_0" + std::to_string(n) + ".png", prize("a", n));
  {
    Canvas l(160, 160);
    l.fill(circle({80, 80}, 80), radial({80, 80}, 80, hex(0xFFFFFF, 0.9f), hex(0xFFEB3B, 0)));
    out("tiger/tiger_light.png", l);
  }
}

}  // namespace gen
